// The PNG and WAV header checks that every image and sound item passes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/formats/png_header.hpp"
#include "platform/formats/wav_header.hpp"
#include "tests/formats/sample_assets.hpp"

namespace zephyrion::testing {
namespace {

using ::testing::HasSubstr;

// One row of a rejection table. The message is only a part of the expected text, so a row can
// leave out what does not matter to it, such as the offset at the end.
struct PayloadCase {
  const char* what;
  Bytes payload;
  const char* message;
};

// A template because the PNG and WAV checks return different types; the result is dropped.
// Comparing the message, and not just the exception type, shows that the intended check refused
// the payload and not an earlier one. Another type of exception is not caught here and fails the
// test. The failures recorded here are not fatal, so the rows after a failing one still run.
template <typename Validate>
void ExpectRejected(Validate validate, const PayloadCase& c) {
  try {
    validate(c.payload);
    ADD_FAILURE() << c.what << ": accepted";
  } catch (const AssetFormatError& e) {
    EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
  }
}

// Takes the bytes by value, so the caller's good file stays intact for the next row. Nothing else
// is brought up to date: after an edit inside a PNG chunk its stored CRC is stale. An offset past
// the end throws from at() instead of writing there.
Bytes Edited(Bytes bytes, size_t offset, uint8_t value) {
  bytes.at(offset) = value;
  return bytes;
}

TEST(PngCheck, AcceptsRealPicturesAndReadsTheirSize) {
  // 300 is 0x012C, so the width comes out right only if its bytes are read in big-endian order.
  // The raw rows take 240 * 901 = 216240 bytes, which MakePng spreads over four stored blocks.
  const formats::PngSize size = formats::ValidatePng(MakePng(300, 240));
  EXPECT_EQ(size.width, 300);
  EXPECT_EQ(size.height, 240);
  // 4096 is the largest side still accepted; the table of broken pictures starts at 4097.
  EXPECT_EQ(formats::ValidatePng(MakePng(4096, 1)).width, 4096);
  // Bit depth 1 goes with palette colour type 3. The image data may be split over several IDAT
  // chunks, even an empty one, and the bytes 1, 2 are no zlib stream: the check has to accept them
  // without inflating anything.
  const Bytes palette =
      Concat({PngSignature(), PngChunk("IHDR", IhdrData(1, 1, 1, 3)), PngChunk("PLTE", {0, 0, 0}),
              PngChunk("IDAT", {}), PngChunk("IDAT", {1, 2}), PngChunk("IEND", {})});
  EXPECT_NO_THROW(formats::ValidatePng(palette));
}

// The 2x2 picture: IHDR length at 8, type at 12, width at 16, bit depth at 24, colour type
// at 25, methods at 26..28, IHDR CRC at 29, IDAT from 33, IEND in the last 12 bytes.
TEST(PngCheck, RejectsBrokenHeadersAndChunks) {
  const Bytes good = MakePng(2, 2);
  const Bytes ihdr = PngChunk("IHDR", IhdrData(2, 2));
  // The whole IDAT chunk, from its length field to its CRC, to be joined with other IHDR chunks
  // below.
  const Bytes idat(good.begin() + 33, good.end() - 12);
  const Bytes iend = PngChunk("IEND", {});
  // Rows that edit a byte of IHDR leave its CRC stale but expect a message about that byte, so
  // those checks have to come before the CRC comparison. Rows that call PngChunk carry a matching
  // CRC. The length of four 0xFF bytes has no type after it, so it must be refused before the type
  // is read. The chunk past the end starts at 33, which puts its missing data at 33 + 8 = 41.
  const PayloadCase cases[] = {
      {"empty", {}, "PNG signature at offset 0 needs 8 bytes"},
      {"signature", Edited(good, 1, 'p'), "PNG signature is wrong at picture offset 0"},
      {"first chunk", Edited(good, 15, 'X'), "does not start with an IHDR chunk"},
      {"IHDR length", Edited(good, 11, 12), "IHDR length is 12 instead of 13"},
      {"zero width", Concat({PngSignature(), PngChunk("IHDR", IhdrData(0, 2)), idat, iend}),
       "size 0x2 is out of range at picture offset 16"},
      // A few bytes of IDAT may inflate to gigabytes: the size is capped before decoding.
      {"width 4097", Concat({PngSignature(), PngChunk("IHDR", IhdrData(4097, 2)), idat, iend}),
       "size 4097x2 is larger than the 4096x4096 a picture may have at picture offset 16"},
      {"20000 x 20000",
       Concat({PngSignature(), PngChunk("IHDR", IhdrData(20000, 20000)), idat, iend}),
       "size 20000x20000 is larger than the 4096x4096"},
      {"width 2^31",
       Concat({PngSignature(), PngChunk("IHDR", IhdrData(0x80000000u, 2)), idat, iend}),
       "larger than the 4096x4096"},
      {"bit depth", Edited(good, 24, 4), "bit depth 4 with colour type 2 is not valid"},
      {"colour type", Edited(good, 25, 5), "with colour type 5 is not valid"},
      {"compression", Edited(good, 26, 1), "compression method is not 0"},
      {"filter", Edited(good, 27, 1), "filter method is not 0"},
      {"interlace", Edited(good, 28, 2), "interlace method is not 0 or 1"},
      {"IHDR CRC", Edited(good, 29, good[29] ^ 1), "IHDR chunk CRC does not match"},
      {"IDAT data", Edited(good, 45, good[45] ^ 0x10), "IDAT chunk CRC does not match"},
      {"chunk length 2^32-1", Concat({PngSignature(), ihdr, {0xFF, 0xFF, 0xFF, 0xFF}}),
       "chunk length is above 2^31-1 at picture offset 33"},
      {"chunk past the end", Concat({PngSignature(), ihdr, {0, 0, 0, 9, 'I', 'D', 'A', 'T'}}),
       "PNG chunk data at offset 41 needs 9 bytes but only 0 remain"},
      {"chunk type", Concat({PngSignature(), ihdr, PngChunk("ID4T", {}), idat, iend}),
       "chunk type is not four letters"},
      {"no IEND", Bytes(good.begin(), good.end() - 12), "ends without an IEND chunk"},
      {"after IEND", Concat({good, {0}}), "has bytes after the IEND chunk"},
      {"no IDAT", Concat({PngSignature(), ihdr, iend}), "has no IDAT chunk"},
      {"two IHDR", Concat({PngSignature(), ihdr, ihdr, idat, iend}), "has a second IHDR"},
      {"full IEND", Concat({PngSignature(), ihdr, idat, PngChunk("IEND", {0})}),
       "IEND chunk is not empty"},
  };
  for (const PayloadCase& c : cases)
    ExpectRejected(formats::ValidatePng, c);
}

TEST(WavCheck, ReadsFormatAndDataSize) {
  // A frame is 2 channels of 2 bytes, so block align is 4, the byte rate 22050 * 4 = 88200 and the
  // data 100 * 4 = 400 bytes.
  const formats::WavInfo info = formats::ValidateWav(MakeWav(22050, 2, 16, 100));
  EXPECT_EQ(info.formatTag, 1);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.sampleRate, 22050u);
  EXPECT_EQ(info.byteRate, 88200u);
  EXPECT_EQ(info.blockAlign, 4);
  EXPECT_EQ(info.bitsPerSample, 16);
  EXPECT_EQ(info.dataBytes, 400u);
}

TEST(WavCheck, RejectsBrokenRiffStructureAndFormats) {
  // 12 bytes of RIFF header, 24 of fmt chunk and 8 + 6 of data chunk make 50. The RIFF size leaves
  // out the first 8, hence the 42 in the table.
  const Bytes good = MakeWav(8000, 1, 16, 3);
  const Bytes fmt = RiffChunk("fmt ", FmtData(1, 1, 8000, 16));
  const Bytes data = RiffChunk("data", Bytes(6, 0));
  // FmtData derives block align and byte rate, so a contradiction has to be written in afterwards.
  // Block align is at byte 12 and goes from 4 to 2.
  Bytes badAlign = FmtData(1, 2, 8000, 16);
  badAlign[12] = 2;
  // The byte rate starts at byte 8: 8000 * 4 = 32000 is 0x7D00, and a low byte of 1 makes it
  // 32001.
  Bytes badRate = FmtData(1, 2, 8000, 16);
  badRate[8] = 1;
  // Three data bytes get a pad byte, which is then removed. The RIFF size must shrink by one with
  // it, or the size check would refuse the file before the pad byte is looked for.
  Bytes unpadded = RiffWave({fmt, data, RiffChunk("LIST", {1, 2, 3})});
  unpadded.pop_back();
  PutU32(unpadded, 4, GetU32(unpadded, 4) - 1);
  // At 1 byte per second, 2147484 bytes last 2147484000 ms, just above the 2147483647 a signed
  // 32-bit number holds; one second less would fit.
  const PayloadCase cases[] = {
      {"empty", {}, "WAV RIFF id at offset 0 needs 4 bytes"},
      {"RIFX", Edited(good, 3, 'X'), "does not start with RIFF"},
      {"RIFF size", Edited(good, 4, good[4] + 1), "RIFF size 43 does not match the 42 bytes"},
      {"form type", Edited(good, 11, 'X'), "form type is not WAVE"},
      {"no fmt", RiffWave({data}), "data chunk comes before the fmt chunk"},
      {"no data", RiffWave({fmt}), "has no data chunk"},
      {"nothing", RiffWave({}), "has no fmt chunk"},
      {"two fmt", RiffWave({fmt, fmt, data}), "has a second fmt chunk"},
      {"two data", RiffWave({fmt, data, data}), "has a second data chunk"},
      {"short fmt", RiffWave({RiffChunk("fmt ", Bytes(14, 0)), data}),
       "fmt chunk is shorter than 16 bytes at sound offset 20"},
      {"ADPCM", RiffWave({RiffChunk("fmt ", FmtData(2, 1, 8000, 4)), data}),
       "format 2 with 4 bits per sample is not linear PCM"},
      {"12-bit PCM", RiffWave({RiffChunk("fmt ", FmtData(1, 1, 8000, 12)), data}),
       "format 1 with 12 bits"},
      {"16-bit float", RiffWave({RiffChunk("fmt ", FmtData(3, 1, 8000, 16)), data}),
       "format 3 with 16 bits"},
      {"no channels", RiffWave({RiffChunk("fmt ", FmtData(1, 0, 8000, 16)), data}),
       "channel count is 0"},
      {"no sample rate", RiffWave({RiffChunk("fmt ", FmtData(1, 1, 0, 16)), data}),
       "sample rate is 0"},
      {"block align", RiffWave({RiffChunk("fmt ", badAlign), data}), "block align does not match"},
      {"byte rate", RiffWave({RiffChunk("fmt ", badRate), data}), "byte rate does not match"},
      {"partial block", RiffWave({fmt, RiffChunk("data", Bytes(5, 0))}),
       "data size 5 is not a whole number of 2-byte blocks"},
      {"chunk size 2^32-1",
       Concat(
           {Bytes(good.begin(), good.begin() + 12), {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF}}),
       "RIFF size"},
      {"chunk past the end", RiffWave({fmt, {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF}}),
       "WAV chunk data at offset 44 needs 4294967295 bytes but only 0 remain"},
      {"missing pad byte", unpadded, "WAV chunk pad byte"},
      {"too long",
       RiffWave({RiffChunk("fmt ", FmtData(1, 1, 1, 8)), RiffChunk("data", Bytes(2147484, 0))}),
       "sound is too long: 2147484000 ms"},
  };
  for (const PayloadCase& c : cases)
    ExpectRejected(formats::ValidateWav, c);
}

}  // namespace
}  // namespace zephyrion::testing

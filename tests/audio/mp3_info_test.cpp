// Mp3DurationMs on hand-made streams, on malformed data, and on a real encoded file cut
// short and with bits flipped.

#include "platform/formats/mp3_info.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/formats/asset_files.hpp"
#include "tools/assetgen/audio/mp3_encoder.hpp"

namespace zephyrion {
namespace {

using Bytes = std::vector<uint8_t>;

// The values are the version bits of a frame header, which Frame shifts into its second byte; 1 is
// absent because the standard reserves it.
enum Version { kMpeg25 = 0, kMpeg2 = 2, kMpeg1 = 3 };

// Each member has a default, so a case names only what differs, and a const object may be declared
// without an initializer.
struct FrameSpec {
  Version version = kMpeg1;
  int bitRateIndex = 9;     // 128 kbit/s for MPEG-1, 80 for MPEG-2 and 2.5
  int sampleRateIndex = 0;  // 44100 Hz for MPEG-1, 22050 for MPEG-2, 11025 for MPEG-2.5
  bool padding = false;
  bool mono = false;
  bool crc = false;
  int layer = 1;  // the header's layer bits: 1 is Layer III
};

// In kbit/s. The tables cover indices 0 to 14; index 0 yields 0, from which Frame would get a
// length too short for the four header bytes it writes, so specs given to Frame need 1 to 14.
int32_t BitRate(const FrameSpec& f) {
  static const int32_t v1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int32_t v2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  return (f.version == kMpeg1 ? v1 : v2)[f.bitRateIndex];
}

// The same index means half the MPEG-1 rate in MPEG-2 and a quarter in MPEG-2.5; it must stay
// within 0 to 2.
int32_t SampleRate(const FrameSpec& f) {
  const int32_t base[] = {44100, 48000, 32000};
  return base[f.sampleRateIndex] / (f.version == kMpeg1 ? 1 : f.version == kMpeg2 ? 2 : 4);
}

int32_t SamplesPerFrame(const FrameSpec& f) {
  return f.version == kMpeg1 ? 1152 : 576;
}

// One frame: its header, then zeros to the length the header implies.
Bytes Frame(const FrameSpec& f) {
  // Integer division drops the fraction: 1152 / 8 * 128 * 1000 / 44100 is 417.96, so 417 bytes, or
  // 418 with padding. A wrong length would put the following frame's header where a reader does
  // not expect it.
  const size_t length =
      static_cast<size_t>(SamplesPerFrame(f) / 8 * BitRate(f) * 1000 / SampleRate(f)) + f.padding;
  Bytes frame(length);
  frame[0] = 0xFF;
  // The sync bits continue from the first byte, then come version, layer and a protection bit that
  // is inverted, 0 announcing a CRC. The default spec gives 0xE0 | 0x18 | 0x02 | 0x01 = 0xFB.
  frame[1] = static_cast<uint8_t>(0xE0 | f.version << 3 | f.layer << 1 | (f.crc ? 0 : 1));
  frame[2] =
      static_cast<uint8_t>(f.bitRateIndex << 4 | f.sampleRateIndex << 2 | (f.padding ? 2 : 0));
  frame[3] = f.mono ? 0xC0 : 0x00;
  return frame;
}

Bytes Frames(const FrameSpec& f, int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) {
    const Bytes frame = Frame(f);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The length must not exceed the size of the bytes, since the end iterator is not clamped.
Bytes Prefix(const Bytes& bytes, size_t length) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

void PutBigEndian(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// An ID3v2 tag with `size` bytes of body (and a footer when asked).
Bytes Id3v2(uint32_t size, bool footer = false) {
  // The size is syncsafe, seven bits to a byte with the top bit clear: 300 is 2 * 128 + 44, stored
  // as 0, 0, 2, 44.
  auto sizeByte = [&](int shift) { return static_cast<uint8_t>((size >> shift) & 0x7F); };
  Bytes tag = {'I',
               'D',
               '3',
               4,
               0,
               static_cast<uint8_t>(footer ? 0x10 : 0),
               sizeByte(21),
               sizeByte(14),
               sizeByte(7),
               sizeByte(0)};
  // The size field counts neither the 10-byte header nor the 10-byte footer, so a 300-byte body
  // with a footer takes 320 bytes in all.
  tag.resize(tag.size() + size + (footer ? 10 : 0));
  return tag;
}

// A first frame carrying an Info tag: flags, then the frame count if given, then LAME's
// extension with the delay and padding if given.
Bytes InfoFrame(const FrameSpec& f, const char* id, std::optional<uint32_t> frames,
                std::optional<std::pair<int, int>> delayAndPadding) {
  Bytes frame = Frame(f);
  // The tag sits behind the side information, whose size depends on version and channels: in an
  // MPEG-1 stereo frame it starts at 4 + 32 = 36, two bytes later with a CRC.
  const size_t sideInfo = f.version == kMpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  size_t at = 4 + (f.crc ? 2 : 0) + sideInfo;
  std::copy_n(id, 4, frame.begin() + static_cast<std::ptrdiff_t>(at));
  // Bit 0 of the flags says that a frame count follows; without it the LAME extension moves up
  // four bytes.
  PutBigEndian(frame, at + 4, frames ? 1 : 0);
  at += 8;
  if (frames) {
    PutBigEndian(frame, at, *frames);
    at += 4;
  }
  if (delayAndPadding) {
    std::copy_n("LAME3.100", 9, frame.begin() + static_cast<std::ptrdiff_t>(at));
    const auto [delay, padding] = *delayAndPadding;
    // Delay and padding share three bytes, 12 bits each, so neither may exceed 4095: 576 and 1000
    // become 0x24, 0x03, 0xE8.
    frame[at + 21] = static_cast<uint8_t>(delay >> 4);
    frame[at + 22] = static_cast<uint8_t>((delay & 0x0F) << 4 | padding >> 8);
    frame[at + 23] = static_cast<uint8_t>(padding & 0xFF);
  }
  return frame;
}

// Rounds down, so ten MPEG-1 frames, 11520 samples, are 261 ms and not 261.2.
int32_t Ms(int64_t samples, int32_t sampleRate) {
  return static_cast<int32_t>(samples * 1000 / sampleRate);
}

struct DurationCase {
  const char* what;
  Bytes bytes;
  int32_t ms;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's contents.
void PrintTo(const DurationCase& c, std::ostream* os) {
  *os << c.what;
}

class Mp3Duration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Mp3Duration, ComesFromTheFrames) {
  EXPECT_EQ(Mp3DurationMs(GetParam().bytes), GetParam().ms);
}

// Their frames are 417 bytes long for kV1, kV1Mono and kV1Crc, 418 for kV1Padded and 208 for kV2
// and kV25.
const FrameSpec kV1;
const FrameSpec kV2{.version = kMpeg2, .bitRateIndex = 8};
const FrameSpec kV25{.version = kMpeg25, .bitRateIndex = 4};
const FrameSpec kV1Padded{.padding = true};
const FrameSpec kV1Mono{.mono = true};
const FrameSpec kV1Crc{.crc = true};

// The frame carrying an Info or Xing tag holds no music and is not counted: the case without a
// count has six frames but expects 5 * 1152 - 1576 samples, 94 ms. Where the tag gives a count, it
// wins over the frames present, 100 against 2. Delay and padding are subtracted, and the result
// stops at 0 when they exceed the music, as 2000 samples do against 1152.
INSTANTIATE_TEST_SUITE_P(
    Streams, Mp3Duration,
    ::testing::Values(
        DurationCase{"TenMpeg1Frames", Frames(kV1, 10), Ms(10 * 1152, 44100)},
        DurationCase{"PaddedFrames", Frames(kV1Padded, 7) + Frames(kV1, 3), Ms(10 * 1152, 44100)},
        DurationCase{"Mpeg2", Frames(kV2, 20), Ms(20 * 576, 22050)},
        DurationCase{"Mpeg25", Frames(kV25, 8), Ms(8 * 576, 11025)},
        DurationCase{"AfterAnId3v2Tag", Id3v2(300) + Frames(kV1, 10), Ms(10 * 1152, 44100)},
        DurationCase{"AfterAnId3v2TagWithFooter", Id3v2(300, true) + Frames(kV1, 10),
                     Ms(10 * 1152, 44100)},
        DurationCase{"AfterTwoId3v2Tags", Id3v2(20) + Id3v2(5) + Frames(kV1, 10),
                     Ms(10 * 1152, 44100)},
        DurationCase{"AfterZeroPadding", Bytes(1000) + Frames(kV1, 10), Ms(10 * 1152, 44100)},
        DurationCase{"BeforeAnId3v1Tag", Frames(kV1, 10) + Text("TAG") + Bytes(125),
                     Ms(10 * 1152, 44100)},
        DurationCase{"OfOneFrameBeforeAnId3v1Tag", Frames(kV1, 1) + Text("TAG") + Bytes(125),
                     Ms(1152, 44100)},
        DurationCase{"WithoutItsCutOffLastFrame", Frames(kV1, 10) + Prefix(Frame(kV1), 100),
                     Ms(10 * 1152, 44100)},
        DurationCase{"UntilTheStreamChangesRate", Frames(kV1, 4) + Frames(kV2, 4),
                     Ms(4 * 1152, 44100)},
        DurationCase{"FromAnInfoTagsCountLessDelayAndPadding",
                     InfoFrame(kV1, "Info", 100, std::pair(576, 1000)) + Frames(kV1, 2),
                     Ms(100 * 1152 - 1576, 44100)},
        DurationCase{"FromAXingTagWithoutLameExtension",
                     InfoFrame(kV1, "Xing", 100, std::nullopt) + Frames(kV1, 2),
                     Ms(100 * 1152, 44100)},
        DurationCase{"CountingFramesAfterAnInfoTagWithoutCount",
                     InfoFrame(kV1, "Info", std::nullopt, std::pair(576, 1000)) + Frames(kV1, 5),
                     Ms(5 * 1152 - 1576, 44100)},
        DurationCase{"FromAMonoInfoTag",
                     InfoFrame(kV1Mono, "Info", 50, std::nullopt) + Frames(kV1Mono, 1),
                     Ms(50 * 1152, 44100)},
        DurationCase{"FromAProtectedInfoTag",
                     InfoFrame(kV1Crc, "Info", 50, std::nullopt) + Frames(kV1Crc, 1),
                     Ms(50 * 1152, 44100)},
        DurationCase{"FromAnMpeg2InfoTag",
                     InfoFrame(kV2, "Info", 40, std::pair(576, 288)) + Frames(kV2, 1),
                     Ms(40 * 576 - 864, 22050)},
        DurationCase{"OfNothingWhenDelayAndPaddingExceedTheFrames",
                     InfoFrame(kV1, "Info", 1, std::pair(1000, 1000)) + Frames(kV1, 1), 0}),
    [](const auto& test) { return std::string(test.param.what); });

struct MalformedCase {
  const char* what;
  Bytes bytes;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.what;
}

class Mp3Malformed : public ::testing::TestWithParam<MalformedCase> {};

// Another exception type fails the test just as a returned time does.
TEST_P(Mp3Malformed, IsRejected) {
  EXPECT_THROW(Mp3DurationMs(GetParam().bytes), AssetFormatError);
}

// A xorshift generator with a fixed seed, so each run tests the same bytes; the seed must not be
// zero, because zero would only yield zeros.
Bytes SeededGarbage(size_t size) {
  Bytes out(size);
  uint32_t state = 0x2545F491u;
  for (uint8_t& b : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    b = static_cast<uint8_t>(state >> 24);
  }
  return out;
}

// Bit-rate index 0: the frame length is not in the header, which the game's files never use.
Bytes FreeFormatFrames() {
  // Written by hand because Frame cannot size such a frame. Each is 4 + 413 = 417 bytes, as long
  // as a kV1 frame, leaving the bit-rate index as the difference.
  Bytes out;
  for (int i = 0; i < 4; ++i)
    out = out + Bytes{0xFF, 0xFB, 0x00, 0x00} + Bytes(413);
  return out;
}

// 0xFFFFFFFF frames of 1152 samples last about 112 billion ms, far beyond what the int32_t result
// can hold.
Bytes WithHugeFrameCount() {
  Bytes frame = InfoFrame(kV1, "Info", 0xFFFFFFFFu, std::nullopt);
  return frame + Frames(kV1, 1);
}

// FramesBehindTooMuchJunk pairs with AfterZeroPadding above: 1000 zero bytes before the first
// frame are accepted, 5000 are not, although valid frames follow both.
INSTANTIATE_TEST_SUITE_P(
    Data, Mp3Malformed,
    ::testing::Values(MalformedCase{"Empty", {}},
                      MalformedCase{"Text", Text("This is not an MP3 file at all.\n")},
                      MalformedCase{"Garbage", SeededGarbage(64 * 1024)},
                      MalformedCase{"ALoneCutOffFrame", Prefix(Frame(kV1), 40)},
                      MalformedCase{"LayerTwoFrames", Frames(FrameSpec{.layer = 2}, 5)},
                      MalformedCase{"FreeFormatFrames", FreeFormatFrames()},
                      MalformedCase{"ATagRunningPastTheEnd", Prefix(Id3v2(5000), 2000)},
                      MalformedCase{"ATagSizeThatIsNotSyncsafe",
                                    Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0x80, 0} + Frames(kV1, 2)},
                      MalformedCase{"FramesBehindTooMuchJunk", Bytes(5000) + Frames(kV1, 10)},
                      MalformedCase{"AFrameCountTooLongToPlay", WithHugeFrameCount()}),
    [](const auto& test) { return std::string(test.param.what); });

// A real encoded file, as the music tracks are made.
class RealMp3 : public ::testing::Test {
 protected:
  // Encoded once for the whole suite, as the tests below only read or copy it. The channels carry
  // different tones, and 22050 samples at 44100 Hz make the 500 ms expected below.
  static void SetUpTestSuite() {
    assetgen::StereoBuffer tone(22050);
    for (size_t i = 0; i < tone.Frames(); ++i) {
      tone.left[i] = 0.3f * std::sin(0.06f * static_cast<float>(i));
      tone.right[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    }
    mp3_ = new Bytes(assetgen::EncodeMp3(tone));
  }
  static void TearDownTestSuite() { delete mp3_; }
  static const Bytes& Mp3() { return *mp3_; }

  // Whatever the bytes, the answer is a playing time or AssetFormatError; the sanitizers
  // catch any read out of bounds.
  static void ExpectTimeOrError(const Bytes& bytes, int32_t atMost) {
    // Only AssetFormatError is swallowed; any other exception escapes and fails the test.
    try {
      const int32_t ms = Mp3DurationMs(bytes);
      EXPECT_GE(ms, 0);
      EXPECT_LE(ms, atMost);
    } catch (const AssetFormatError&) {
    }
  }

 private:
  static inline Bytes* mp3_ = nullptr;
};

TEST_F(RealMp3, PlaysForTheEncodedHalfSecond) {
  EXPECT_EQ(Mp3DurationMs(Mp3()), 500);
}

TEST_F(RealMp3, CutShortAnywhereGivesATimeOrAnError) {
  // Steps by single bytes through the first 2048, where tag and first headers lie, then by 61 to
  // keep the run short. A shortened file must not claim more than the full 500 ms.
  for (size_t length = 0; length < Mp3().size(); length += length < 2048 ? 1 : 61) {
    ExpectTimeOrError(Prefix(Mp3(), length), 500);
  }
}

TEST_F(RealMp3, WithAnyBitOfItsFirstFramesFlippedGivesATimeOrAnError) {
  const size_t flipped = std::min<size_t>(Mp3().size(), 1200);
  for (size_t bit = 0; bit < 8 * flipped; ++bit) {
    Bytes bytes = Mp3();
    bytes[bit / 8] ^= static_cast<uint8_t>(1 << (bit % 8));
    // A flipped bit may alter a rate or a count and so lengthen the time, which leaves no tighter
    // upper bound than the type's own; what is checked is that the time is not negative.
    ExpectTimeOrError(bytes, std::numeric_limits<int32_t>::max());
  }
}

}  // namespace
}  // namespace zephyrion

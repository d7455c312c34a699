/*
 * Turns lists of images and sounds into records and back, with one shared template for each
 * direction. The public functions supply a lambda for the fields of one item and a function that
 * checks the finished item; ParseList and SerializeList do the header, the loop, the names and the
 * error messages. Both directions apply the same name, duplicate and payload checks, so the writer
 * refuses what the reader would refuse. A list is a 12-byte header (magic, version, count)
 * followed by its items back to back, integers little-endian. The first problem throws, so a
 * caller never gets a partial list.
 */
#include "platform/formats/asset_files.hpp"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/formats/asset_magic.hpp"
#include "platform/formats/asset_names.hpp"
#include "platform/formats/byte_reader.hpp"
#include "platform/formats/png_header.hpp"
#include "platform/formats/wav_header.hpp"

namespace zephyrion {
namespace {

using formats::ByteReader;

constexpr uint32_t kVersion = 1;

// The two container kinds differ only in their magic, their name in messages and the
// fixed part of an item.
struct ListFormat {
  // ReadHeader compares four bytes of the file with this, so it must hold at least four
  // characters.
  std::string_view magic;
  const char* label;
  // Bytes of an item that carries a one-byte name and the smallest payload it accepts.
  size_t minItemBytes;
};

// name length, pattern width and height, transparency flag, colour, picture length, plus a
// one-byte name and the smallest valid PNG (signature, IHDR, empty IDAT, IEND).
constexpr ListFormat kImageList = {kImageListMagic, "image list",
                                   4 + 4 + 4 + 1 + 3 + 4 + 1 + 8 + 25 + 12 + 12};
// name length, sound length, plus a one-byte name and the smallest valid WAV (RIFF header,
// 16-byte fmt chunk, empty data chunk).
constexpr ListFormat kSoundList = {kSoundListMagic, "sound list", 4 + 4 + 1 + 12 + 24 + 8};

// The index counts from 0 and the offset is where the item's name length starts: the first item of
// a list is "item 0 at offset 12".
std::string ItemPlace(const ListFormat& kind, size_t index, size_t offset) {
  return std::string(kind.label) + " item " + std::to_string(index) + " at offset " +
         std::to_string(offset);
}

std::string Quoted(const std::string& name) {
  return " ('" + name + "')";
}

// Records the names seen so far and rejects one that matches an earlier name.
class NameRegistry {
 public:
  // Returns an empty string when the name is new, else the clash.
  std::string Add(const std::string& name, size_t index) {
    // emplace leaves an existing entry alone, so the message names the first holder of the name.
    // With "Shot" as item 0 and "SHOT" as item 3, both keys are "shot" and item 3 is told that it
    // duplicates item 0.
    auto [it, inserted] = firstIndex_.emplace(AssetNameKey(name), index);
    if (inserted) return {};
    return "name duplicates item " + std::to_string(it->second) +
           " (names are compared without regard to case)";
  }

 private:
  std::map<std::string, size_t> firstIndex_;
};

// Checks the header and the item count; returns the count.
uint32_t ReadHeader(ByteReader& reader, const ListFormat& kind) {
  const std::string label = kind.label;
  // The temporary string lives until the end of the statement, so the pointer from c_str() is
  // valid throughout the call.
  auto magic = reader.Bytes(4, (label + " magic").c_str());
  if (!std::equal(magic.begin(), magic.end(), kind.magic.begin())) {
    throw AssetFormatError(label + " at offset 0: magic is not \"" + std::string(kind.magic) +
                           "\"");
  }
  const uint32_t version = reader.U32Le((label + " version").c_str());
  if (version != kVersion) {
    throw AssetFormatError(label + " at offset 4: version " + std::to_string(version) +
                           " is not supported (only " + std::to_string(kVersion) + ")");
  }
  const uint32_t count = reader.U32Le((label + " item count").c_str());
  // Bounds the count before ParseList reserves memory for it, so a tiny file cannot ask for
  // billions of records. Dividing avoids the overflow that count times size could have. An image
  // item takes at least 78 bytes, so 200 remaining bytes allow 200 / 78 = 2 items and a count of 3
  // is refused.
  if (count > reader.Remaining() / kind.minItemBytes) {
    throw AssetFormatError(label + " at offset 8: " + std::to_string(count) +
                           " items cannot fit in the " + std::to_string(reader.Remaining()) +
                           " bytes that follow (an item takes at least " +
                           std::to_string(kind.minItemBytes) + ")");
  }
  return count;
}

std::string ReadName(ByteReader& reader) {
  const uint32_t length = reader.U32Le("name length");
  // Checked before the bytes are asked for, so that an oversized length is reported as such and
  // not as missing data. A length of 0 passes here and is refused by AssetNameProblem.
  if (length > kMaxAssetNameBytes) {
    throw AssetFormatError("name length " + std::to_string(length) + " is more than the " +
                           std::to_string(kMaxAssetNameBytes) + " allowed");
  }
  auto bytes = reader.Bytes(length, "name");
  std::string name(bytes.begin(), bytes.end());
  if (std::string problem = AssetNameProblem(name); !problem.empty()) {
    throw AssetFormatError(problem);
  }
  return name;
}

std::vector<uint8_t> ReadPayload(ByteReader& reader, const char* what) {
  const uint32_t length = reader.U32Le((std::string(what) + " length").c_str());
  // The length is checked against the remaining bytes before anything is allocated. The copy
  // returned below makes the record independent of the input buffer.
  auto bytes = reader.Bytes(length, what);
  return {bytes.begin(), bytes.end()};
}

// The payload is the last field of an item in both lists.
const std::vector<uint8_t>& Payload(const ImageRecord& item) {
  return item.png;
}
// Overloaded by record type so that both templates can subtract the payload's size from the
// current position to find where it starts.
const std::vector<uint8_t>& Payload(const SoundRecord& item) {
  return item.wav;
}

// Lengths are stored in 32 bits, so 4294967295 bytes is the most that fits. Only writing can fail
// this check, as a parsed length came from such a field.
std::string SizeProblem(size_t size, const char* what) {
  if (size <= std::numeric_limits<uint32_t>::max()) return {};
  return std::string(what) + " is larger than 4 GiB";
}

// The size of one pattern; a pattern size of 0 or less stands for the picture's own.
formats::PngSize PatternSize(formats::PngSize picture, int32_t patternWidth,
                             int32_t patternHeight) {
  return {patternWidth > 0 ? patternWidth : picture.width,
          patternHeight > 0 ? patternHeight : picture.height};
}

// Whole patterns only: a leftover strip at the right or bottom holds none.
int64_t CountPatterns(formats::PngSize picture, formats::PngSize pattern) {
  // Both pattern sides must be above 0 here, as they divide. A 100x50 picture with 32x32 patterns
  // gives 3 * 1 = 3. The product is taken in 64 bits because 65536x65536 with 1x1 patterns already
  // gives 2^32.
  return int64_t{picture.width / pattern.width} * (picture.height / pattern.height);
}

// What is wrong with an image item apart from its name, or an empty string.
std::string ImageProblem(const ImageRecord& item, size_t pictureOffset) {
  // PatternSize would take a negative size for the whole picture, but in a list only 0 may say
  // that.
  if (item.patternWidth < 0) {
    return "pattern width " + std::to_string(item.patternWidth) + " is negative";
  }
  if (item.patternHeight < 0) {
    return "pattern height " + std::to_string(item.patternHeight) + " is negative";
  }
  if (std::string problem = SizeProblem(item.png.size(), "picture"); !problem.empty()) {
    return problem;
  }
  formats::PngSize picture;
  try {
    // ValidatePng sees the payload alone, so its error is caught and returned with the picture's
    // offset in the list; the caller then adds the item and its name.
    picture = formats::ValidatePng(item.png);
  } catch (const AssetFormatError& e) {
    return "picture at offset " + std::to_string(pictureOffset) + ": " + e.what();
  }
  const formats::PngSize pattern = PatternSize(picture, item.patternWidth, item.patternHeight);
  const int64_t count = CountPatterns(picture, pattern);
  // One side that is too large is enough: a 64x64 picture with 65x8 patterns gives 0 * 8 = 0.
  if (count == 0) {
    return "pattern " + std::to_string(pattern.width) + "x" + std::to_string(pattern.height) +
           " is larger than the " + std::to_string(picture.width) + "x" +
           std::to_string(picture.height) + " picture, so it holds no pattern";
  }
  // PatternCount returns 32 bits. A 65536x32768 picture with 1x1 patterns holds exactly 2^31, one
  // too many.
  if (count > std::numeric_limits<int32_t>::max()) {
    return "pattern count " + std::to_string(count) + " is above 2^31-1";
  }
  return {};
}

std::string SoundProblem(const SoundRecord& item, size_t soundOffset) {
  if (std::string problem = SizeProblem(item.wav.size(), "sound"); !problem.empty()) {
    return problem;
  }
  try {
    // Only whether this throws matters here; the duration it returns is read again by DurationMs.
    formats::ValidateWav(item.wav);
  } catch (const AssetFormatError& e) {
    return "sound at offset " + std::to_string(soundOffset) + ": " + e.what();
  }
  return {};
}

// readItem must read the payload last and leave the reader right behind it, since the payload's
// offset is worked out from that position. `problem` returns an empty string for a good item.
template <typename Record, typename ReadItem>
std::vector<Record> ParseList(std::span<const uint8_t> bytes, const ListFormat& kind,
                              ReadItem readItem, std::string (*problem)(const Record&, size_t)) {
  ByteReader reader(bytes);
  const uint32_t count = ReadHeader(reader, kind);
  std::vector<Record> items;
  items.reserve(count);
  NameRegistry names;
  for (size_t index = 0; index < count; ++index) {
    const size_t offset = reader.Offset();
    Record item;
    try {
      item = readItem(reader);
    } catch (const AssetFormatError& e) {
      // The name is left out because the failure may have come before it was read.
      throw AssetFormatError(ItemPlace(kind, index, offset) + ": " + e.what());
    }
    std::string trouble = names.Add(item.name, index);
    // With the reader at 124 after a payload of 100 bytes, the payload started at 24.
    if (trouble.empty()) trouble = problem(item, reader.Offset() - Payload(item).size());
    if (!trouble.empty()) {
      throw AssetFormatError(ItemPlace(kind, index, offset) + Quoted(item.name) + ": " + trouble);
    }
    items.push_back(std::move(item));
  }
  // The count has to account for the whole input, so bytes after the last item are an error and
  // not ignored.
  if (!reader.AtEnd()) {
    throw AssetFormatError(std::string(kind.label) + " at offset " +
                           std::to_string(reader.Offset()) + ": trailing data (" +
                           std::to_string(reader.Remaining()) + " bytes) after the last item");
  }
  return items;
}

class ByteWriter {
 public:
  void Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  void U8(uint8_t v) { bytes_.push_back(v); }
  // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01, which
  // U32Le reads back.
  void U32(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes_.push_back(static_cast<uint8_t>(v >> shift));
  }
  // The cast drops the upper bits of a size over 32 bits. SerializeList therefore relies on its
  // later checks to throw before such a buffer is handed out.
  void Sized(std::span<const uint8_t> data) {
    U32(static_cast<uint32_t>(data.size()));
    Raw(data.data(), data.size());
  }
  size_t Size() const { return bytes_.size(); }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

template <typename Record, typename WriteItem>
std::vector<uint8_t> SerializeList(const std::vector<Record>& items, const ListFormat& kind,
                                   WriteItem writeItem,
                                   std::string (*problem)(const Record&, size_t)) {
  // The header stores the count in 32 bits; a larger one would wrap in the cast below.
  if (items.size() > std::numeric_limits<uint32_t>::max()) {
    throw AssetFormatError(std::string(kind.label) + ": too many items");
  }
  ByteWriter writer;
  writer.Raw(kind.magic.data(), kind.magic.size());
  writer.U32(kVersion);
  writer.U32(static_cast<uint32_t>(items.size()));
  NameRegistry names;
  for (size_t index = 0; index < items.size(); ++index) {
    const Record& item = items[index];
    const size_t offset = writer.Size();
    writer.Sized({reinterpret_cast<const uint8_t*>(item.name.data()), item.name.size()});
    writeItem(writer, item);
    // Checked on the written item so that messages name the same offsets a reader would.
    std::string trouble = AssetNameProblem(item.name);
    // A refused name stays out of the message, as it may hold control characters or broken UTF-8.
    const std::string shownName = trouble.empty() ? Quoted(item.name) : "";
    // Each check runs only when the ones before it passed, so the message gives the first problem.
    // A throw discards the whole buffer, including the item just written.
    if (trouble.empty()) trouble = names.Add(item.name, index);
    if (trouble.empty()) trouble = problem(item, writer.Size() - Payload(item).size());
    if (!trouble.empty()) {
      throw AssetFormatError(ItemPlace(kind, index, offset) + shownName +
                             " cannot be written: " + trouble);
    }
  }
  return writer.Take();
}

}  // namespace

int32_t ImageRecord::PictureWidth() const {
  return formats::ReadPngSize(png).width;
}

int32_t ImageRecord::PictureHeight() const {
  return formats::ReadPngSize(png).height;
}

int32_t ImageRecord::PatternCount() const {
  const formats::PngSize picture = formats::ReadPngSize(png);
  const int64_t count = CountPatterns(picture, PatternSize(picture, patternWidth, patternHeight));
  // Lists that were parsed stay within this limit, but a record filled in by hand has not been
  // through ImageProblem, so its count is capped at 2^31-1 instead of wrapping.
  return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

// Goes through the WAV header again at each call; nothing is cached.
int32_t SoundRecord::DurationMs() const {
  return formats::ValidateWav(wav).durationMs;
}

std::vector<ImageRecord> ParseImageList(std::span<const uint8_t> bytes) {
  auto readItem = [](ByteReader& reader) {
    ImageRecord item;
    item.name = ReadName(reader);
    item.patternWidth = reader.I32Le("pattern width");
    item.patternHeight = reader.I32Le("pattern height");
    // Taken before the read, which moves the reader past the flag.
    const size_t flagOffset = reader.Offset();
    const uint8_t flag = reader.U8("transparency flag");
    if (flag > 1) {
      throw AssetFormatError("transparency flag " + std::to_string(flag) + " at offset " +
                             std::to_string(flagOffset) + " is not 0 or 1");
    }
    item.transparent = flag == 1;
    // The colour is present and kept even when the flag is 0, so the item's size does not depend
    // on the flag and writing the record back preserves it.
    item.transparentColor.r = reader.U8("transparent colour");
    item.transparentColor.g = reader.U8("transparent colour");
    item.transparentColor.b = reader.U8("transparent colour");
    item.png = ReadPayload(reader, "picture");
    return item;
  };
  return ParseList<ImageRecord>(bytes, kImageList, readItem, &ImageProblem);
}

std::vector<uint8_t> SerializeImageList(const std::vector<ImageRecord>& items) {
  auto writeItem = [](ByteWriter& writer, const ImageRecord& item) {
    // A negative size would go out as its two's complement bits, but ImageProblem then rejects the
    // item.
    writer.U32(static_cast<uint32_t>(item.patternWidth));
    writer.U32(static_cast<uint32_t>(item.patternHeight));
    writer.U8(item.transparent ? 1 : 0);
    writer.U8(item.transparentColor.r);
    writer.U8(item.transparentColor.g);
    writer.U8(item.transparentColor.b);
    writer.Sized(item.png);
  };
  return SerializeList<ImageRecord>(items, kImageList, writeItem, &ImageProblem);
}

std::vector<SoundRecord> ParseSoundList(std::span<const uint8_t> bytes) {
  auto readItem = [](ByteReader& reader) {
    SoundRecord item;
    item.name = ReadName(reader);
    // Must come before ReadPayload moves the reader. For a first item named "Shot" the reader
    // stands at 12 + 4 + 4 = 20, so the WAV starts at 24.
    item.wavOffset = reader.Offset() + sizeof(uint32_t);  // after the sound's length
    item.wav = ReadPayload(reader, "sound");
    return item;
  };
  return ParseList<SoundRecord>(bytes, kSoundList, readItem, &SoundProblem);
}

std::vector<uint8_t> SerializeSoundList(const std::vector<SoundRecord>& items) {
  // wavOffset is not written, and the caller's records keep the offsets of the list they were read
  // from.
  auto writeItem = [](ByteWriter& writer, const SoundRecord& item) { writer.Sized(item.wav); };
  return SerializeList<SoundRecord>(items, kSoundList, writeItem, &SoundProblem);
}

}  // namespace zephyrion

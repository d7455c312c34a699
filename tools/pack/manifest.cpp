/*
 * Turns a list of images or sounds into a folder of files and reads such a folder back. Unpack
 * writes the payload files first and then manifest.json, which records each item's file name and
 * remaining fields. Pack hands the folder to ManifestReader, which checks the manifest's shape and
 * then loads items in order, taking each payload from the file it names. The two directions share
 * only the key names and the colour text, so a key changed on one side must change on the other.
 * Bad manifest content ends in Fail, which throws, so no partial list is returned.
 */
#include "tools/pack/manifest.hpp"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/formats/file_io.hpp"

namespace zephyrion::pack {
namespace {

using Json = nlohmann::ordered_json;

// Counts bytes, not characters, so the cut may split a UTF-8 sequence; its lead byte still yields
// one '_'.
constexpr size_t kMaxSafeNameBytes = 64;

// Plain range tests do not depend on the locale and accept negative char values, which
// std::isalnum does not.
bool IsSafeByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// A single path component naming a file inside the folder: no separators, no "." or "..".
bool IsPlainFileName(const std::string& name) {
  // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string would
  // end before it. JSON text can hold a NUL as an escape.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Being noreturn, it lets callers use a value right after its check, as Read does with *kind.
[[noreturn]] void Fail(const std::filesystem::path& manifest, const std::string& what) {
  throw std::runtime_error("'" + manifest.string() + "': " + what);
}

// Reads the manifest's items, checking every key: a typo must not silently turn into a
// default value.
class ManifestReader {
 public:
  explicit ManifestReader(std::filesystem::path dir)
      : dir_(std::move(dir)), path_(dir_ / kManifestName) {}

  // The kind is settled before the items because it selects the reader, and with it the keys an
  // item may have.
  AssetList Read() {
    const std::vector<uint8_t> bytes = ReadFileBytes(path_, Links::kRefuse);
    Json manifest;
    try {
      manifest = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
      Fail(path_, std::string("is not valid JSON: ") + e.what());
    }
    // Comes before CheckKeys: iterating an array yields its indices as keys, so [1] would be
    // reported as having an unknown key "0".
    if (!manifest.is_object()) Fail(path_, "must hold a JSON object");
    CheckKeys(manifest, {"kind", "items"}, "the manifest");
    // A missing key, a wrong type and an unknown name all end as nullopt and share one message.
    // The contains test goes first because operator[] on this non-const object would insert a
    // missing key.
    const std::optional<ListKind> kind = manifest.contains("kind") && manifest["kind"].is_string()
                                             ? KindFromName(manifest["kind"].get<std::string>())
                                             : std::nullopt;
    if (!kind) Fail(path_, "\"kind\" must be \"images\" or \"sounds\"");
    if (!manifest.contains("items") || !manifest["items"].is_array()) {
      Fail(path_, "\"items\" must be an array");
    }
    AssetList list{*kind, {}, {}};
    const Json& items = manifest["items"];
    for (size_t index = 0; index < items.size(); ++index) {
      // Set before the item is touched, since the helpers below put it in their messages. Counting
      // starts at 0, as in the unpacked file names.
      place_ = "item " + std::to_string(index);
      const Json& item = items[index];
      if (!item.is_object()) Fail(path_, place_ + " must be an object");
      if (*kind == ListKind::kImages) {
        list.images.push_back(ReadImage(item));
      } else {
        list.sounds.push_back(ReadSound(item));
      }
    }
    return list;
  }

 private:
  ImageRecord ReadImage(const Json& item) {
    CheckKeys(item,
              {"name", "file", "patternWidth", "patternHeight", "transparent", "transparentColor"},
              place_);
    ImageRecord image;
    image.name = RequiredString(item, "name");
    image.png = ReadPayload(item);
    image.patternWidth = OptionalInt32(item, "patternWidth");
    image.patternHeight = OptionalInt32(item, "patternHeight");
    // Optional keys that are absent leave the record's own defaults; only "name" and "file" are
    // required.
    if (item.contains("transparent")) {
      if (!item["transparent"].is_boolean()) {
        Fail(path_, place_ + ": \"transparent\" must be true or false");
      }
      image.transparent = item["transparent"].get<bool>();
    }
    if (item.contains("transparentColor")) {
      const std::optional<Rgb> colour =
          item["transparentColor"].is_string()
              ? ColourFromText(item["transparentColor"].get<std::string>())
              : std::nullopt;
      if (!colour) Fail(path_, place_ + ": \"transparentColor\" must be \"#rrggbb\"");
      image.transparentColor = *colour;
    }
    return image;
  }

  SoundRecord ReadSound(const Json& item) {
    CheckKeys(item, {"name", "file"}, place_);
    SoundRecord sound;
    sound.name = RequiredString(item, "name");
    sound.wav = ReadPayload(item);
    return sound;
  }

  // Looks only for surplus keys; missing ones are found by the code that reads each value.
  void CheckKeys(const Json& object, const std::set<std::string>& known, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
      if (!known.contains(key)) Fail(path_, where + " has an unknown key \"" + key + "\"");
    }
  }

  // The contains test must come first: operator[] on a const object has undefined behaviour for a
  // missing key. An empty string passes here, and for "file" IsPlainFileName then refuses it.
  std::string RequiredString(const Json& item, const char* key) {
    if (!item.contains(key) || !item[key].is_string()) {
      Fail(path_, place_ + ": \"" + key + "\" must be a string");
    }
    return item[key].get<std::string>();
  }

  int32_t OptionalInt32(const Json& item, const char* key) {
    if (!item.contains(key)) return 0;
    const Json& value = item[key];
    using Limits = std::numeric_limits<int32_t>;
    // The unsigned case goes first because is_number_integer is true for it too:
    // 18446744073709551615 read as int64_t would become -1 and pass. 2147483648 is refused as one
    // too large, and 1.0 because it is a float.
    const bool fits = value.is_number_unsigned()  ? value.get<uint64_t>() <= Limits::max()
                      : value.is_number_integer() ? value.get<int64_t>() >= Limits::min() &&
                                                        value.get<int64_t>() <= Limits::max()
                                                  : false;
    if (!fits) Fail(path_, place_ + ": \"" + key + "\" must be a 32-bit integer");
    return value.get<int32_t>();
  }

  std::vector<uint8_t> ReadPayload(const Json& item) {
    const std::string file = RequiredString(item, "file");
    // Must precede the join below: appending an absolute path to dir_ would discard dir_.
    if (!IsPlainFileName(file)) {
      Fail(path_,
           place_ + ": \"file\" must name a file in the folder itself, not \"" + file + "\"");
    }
    // A link could reach any file of the system: only what is in the folder is packed.
    return ReadFileBytes(dir_ / file, Links::kRefuse);
  }

  // Must stay declared before path_, whose initialiser reads it after the constructor's parameter
  // has been moved from.
  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::string place_;
};

}  // namespace

// SafeFileName(7, "a/é", kImages) gives "007-a__.png": the slash becomes one '_', and the two
// bytes of é together become another.
std::string SafeFileName(size_t index, std::string_view name, ListKind kind) {
  std::string safe = std::to_string(index);
  // The size test guards an unsigned subtraction: for index 1000, 3 - 4 would wrap to a huge
  // count. Longer indices keep all their digits.
  safe.insert(0, safe.size() < 3 ? 3 - safe.size() : 0, '0');
  safe += '-';
  // One '_' for each character outside the safe set (UTF-8 continuation bytes are skipped).
  for (char c : name.substr(0, kMaxSafeNameBytes)) {
    if (IsSafeByte(c)) {
      safe += c;
    } else if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) {
      safe += '_';
    }
  }
  safe += kind == ListKind::kImages ? ".png" : ".wav";
  return safe;
}

std::string ColourText(Rgb colour) {
  // Holds '#', six digits and the terminating NUL.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

std::optional<Rgb> ColourFromText(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint8_t channels[3];
  for (size_t i = 0; i < 3; ++i) {
    unsigned value = 0;
    // Takes the digit pairs at offsets 1, 3 and 5. In "#1aFF00" they give 1*16+10 = 26, then 255,
    // then 0.
    for (char c : text.substr(1 + 2 * i, 2)) {
      const int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i] = static_cast<uint8_t>(value);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

void Unpack(const AssetList& list, const std::filesystem::path& dir) {
  const std::string advice = "; unpack into a new or empty folder";
  // exists follows links, so a dangling link looks absent and would slip past the next check; it
  // needs this test of its own.
  if (std::filesystem::is_symlink(dir) && !std::filesystem::exists(dir)) {
    throw std::runtime_error("'" + dir.string() + "' is a symbolic link to '" +
                             std::filesystem::read_symlink(dir).string() +
                             "', which does not exist" + advice);
  }
  // is_empty is also true for a regular file of zero length, hence the is_directory test before
  // it.
  if (std::filesystem::exists(dir) &&
      (!std::filesystem::is_directory(dir) || !std::filesystem::is_empty(dir))) {
    throw std::runtime_error("'" + dir.string() + "' already exists and is not an empty folder" +
                             advice);
  }
  std::filesystem::create_directories(dir);
  // An explicit array, because a default Json is null: an empty list would then be written as
  // "items": null, which Read refuses.
  Json items = Json::array();
  if (list.kind == ListKind::kImages) {
    for (size_t i = 0; i < list.images.size(); ++i) {
      const ImageRecord& image = list.images[i];
      const std::string file = SafeFileName(i, image.name, list.kind);
      WriteFileBytes(dir / file, image.png);
      // These keys must match the set in ReadImage, or Pack would reject what was written here.
      items.push_back({{"name", image.name},
                       {"file", file},
                       {"patternWidth", image.patternWidth},
                       {"patternHeight", image.patternHeight},
                       {"transparent", image.transparent},
                       {"transparentColor", ColourText(image.transparentColor)}});
    }
  } else {
    for (size_t i = 0; i < list.sounds.size(); ++i) {
      const SoundRecord& sound = list.sounds[i];
      const std::string file = SafeFileName(i, sound.name, list.kind);
      WriteFileBytes(dir / file, sound.wav);
      items.push_back({{"name", sound.name}, {"file", file}});
    }
  }
  const Json manifest = {{"kind", KindName(list.kind)}, {"items", items}};
  // Written after all payloads, so a run cut short leaves no manifest naming files that were not
  // written.
  WriteFileBytes(dir / kManifestName, Bytes(manifest.dump(2) + "\n"));
}

AssetList Pack(const std::filesystem::path& dir) {
  return ManifestReader(dir).Read();
}

}  // namespace zephyrion::pack

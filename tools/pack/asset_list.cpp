/*
 * Reads container files into an AssetList and writes them back, with the list's kind choosing the
 * parser, the serialiser and the vector in use. Loading settles the kind before it parses
 * anything, while saving follows the kind alone and does not look at the file's extension.
 */
#include "tools/pack/asset_list.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/formats/asset_magic.hpp"
#include "platform/formats/asset_names.hpp"
#include "platform/formats/file_io.hpp"

namespace zephyrion::pack {
namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, std::string_view magic) {
  // The size is compared first so that a file shorter than the magic, or an empty one, is not read
  // past its end.
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

}  // namespace

std::string_view KindName(ListKind kind) {
  return kind == ListKind::kImages ? "images" : "sounds";
}

std::optional<ListKind> KindFromName(std::string_view name) {
  if (name == "images") return ListKind::kImages;
  if (name == "sounds") return ListKind::kSounds;
  return std::nullopt;
}

std::optional<ListKind> KindFromExtension(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  // extension() keeps the dot and is empty for a name without one, which ends in nullopt.
  if (SameAssetName(extension, ".dxg")) return ListKind::kImages;
  if (SameAssetName(extension, ".dxw")) return ListKind::kSounds;
  return std::nullopt;
}

AssetList LoadAssetList(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  std::optional<ListKind> kind;
  if (StartsWith(bytes, kImageListMagic)) {
    kind = ListKind::kImages;
  } else if (StartsWith(bytes, kSoundListMagic)) {
    kind = ListKind::kSounds;
  } else {
    kind = KindFromExtension(file);
  }
  if (!kind) {
    throw std::runtime_error("'" + file.string() +
                             "' is neither an image list nor a sound list (unknown magic)");
  }
  AssetList list{*kind, {}, {}};
  try {
    if (*kind == ListKind::kImages) {
      list.images = ParseImageList(bytes);
    } else {
      list.sounds = ParseSoundList(bytes);
    }
  } catch (const AssetFormatError& e) {
    // The parser sees only bytes, so the file's name is added here. The type stays the same for
    // callers that catch AssetFormatError.
    throw AssetFormatError("'" + file.string() + "': " + e.what());
  }
  return list;
}

void SaveAssetList(const AssetList& list, const std::filesystem::path& file) {
  // The bytes are complete before the file is touched, so a serialiser that throws leaves an
  // existing file as it was.
  const std::vector<uint8_t> bytes = list.kind == ListKind::kImages
                                         ? SerializeImageList(list.images)
                                         : SerializeSoundList(list.sounds);
  WriteFileBytes(file, bytes);
}

}  // namespace zephyrion::pack

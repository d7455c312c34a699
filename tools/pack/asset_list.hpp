// One image or sound list as the pack tool handles it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::pack {

enum class ListKind { kImages, kSounds };

struct AssetList {
  ListKind kind = ListKind::kImages;
  std::vector<ImageRecord> images;  // filled for kImages
  std::vector<SoundRecord> sounds;  // filled for kSounds
};

// "images" or "sounds", as in the manifest.
std::string_view KindName(ListKind kind);
std::optional<ListKind> KindFromName(std::string_view name);
// .dxg or .dxw, ignoring case.
std::optional<ListKind> KindFromExtension(const std::filesystem::path& file);

// Reads a container, telling its kind from the magic or, when the magic is neither, from
// the extension (so that a damaged file still gets the matching reader's message).
AssetList LoadAssetList(const std::filesystem::path& file);
void SaveAssetList(const AssetList& list, const std::filesystem::path& file);

}  // namespace zephyrion::pack

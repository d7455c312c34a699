// Unpacking writes every item of a list as its own PNG or WAV file beside a manifest.json
// that keeps the rest (kind, order, names, pattern sizes, transparency, file names);
// packing reads them back into the identical list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/pack/asset_list.hpp"

namespace zephyrion::pack {

inline constexpr std::string_view kManifestName = "manifest.json";

// A file name that is safe in any folder whatever the item's name holds ("../x", "a/b",
// "C:", control characters): the index, then the name's first 64 bytes with every
// character outside [A-Za-z0-9_-] replaced by '_', then the extension. The index keeps the
// names distinct, also on file systems that ignore case.
std::string SafeFileName(size_t index, std::string_view name, ListKind kind);

// "#rrggbb" in lower case, and its reader (which accepts either case).
std::string ColourText(Rgb colour);
std::optional<Rgb> ColourFromText(std::string_view text);

// Writes the list into dir, which must not exist yet or be an empty folder, so that no
// file outside dir or already in it is ever replaced.
void Unpack(const AssetList& list, const std::filesystem::path& dir);

// Reads dir/manifest.json and the files it names: plain names of regular files inside dir
// only, no symbolic links.
AssetList Pack(const std::filesystem::path& dir);

}  // namespace zephyrion::pack

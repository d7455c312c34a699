// A PNG showing every image item of the Data folder with its list, index, name and sizes,
// for looking the art over in one place.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {

void WriteContactSheet(const std::vector<ImageListFile>& lists, const std::filesystem::path& file);

}  // namespace zephyrion::assetgen

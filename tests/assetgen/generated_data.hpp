// The Data folder the build generated (its path in ZEPHYRION_DATA), read back with the game's
// own container reader, and the pictures decoded for pixel checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::testing {

std::filesystem::path DataDir();

// The items of one image list file of the Data folder, read once and kept.
const std::vector<ImageRecord>& ImageList(std::string_view fileName);
// The item with that name, matched without regard to case as the game does; fails the test
// (and returns a blank item) when there is none.
const ImageRecord& Named(std::string_view fileName, std::string_view name);
const ImageRecord& At(std::string_view fileName, size_t index);

inline constexpr std::string_view kImageFiles[] = {
    "Images1.dxg", "Images2.dxg", "Images3.dxg", "tr.dxg", "ImagesLast.dxg", "ImagesSys.dxg"};

// A decoded picture as premultiplied 0xAARRGGBB words.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture Decode(const ImageRecord& item);

inline uint8_t AlphaOf(uint32_t pixel) {
  return pixel >> 24;
}

}  // namespace zephyrion::testing

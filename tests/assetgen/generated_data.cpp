/*
 * Gives the tests the generated Data folder as parsed image records and decoded pixels. Lookups by
 * name or index go through ImageList, which parses a file at its first use; Decode then turns one
 * record into plain pixels. A missing item or a picture that does not decode marks the running
 * test as failed but still returns an empty value, while an unset ZEPHYRION_DATA throws.
 */
#include "generated_data.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <span>
#include <stdexcept>

#include "platform/formats/asset_names.hpp"
#include "platform/formats/file_io.hpp"
#include "tools/assetgen/canvas.hpp"

namespace zephyrion::testing {

std::filesystem::path DataDir() {
  const char* dir = std::getenv("ZEPHYRION_DATA");
  if (dir == nullptr) throw std::runtime_error("ZEPHYRION_DATA is not set");
  return dir;
}

const std::vector<ImageRecord>& ImageList(std::string_view fileName) {
  // Records are handed out by reference: a std::map leaves its entries in place when others are
  // added, so lists fetched earlier stay valid.
  static std::map<std::string, std::vector<ImageRecord>, std::less<>> lists;
  auto found = lists.find(fileName);
  if (found == lists.end()) {
    const std::vector<uint8_t> bytes = ReadFileBytes(DataDir() / fileName);
    found = lists.emplace(std::string(fileName), ParseImageList(bytes)).first;
  }
  return found->second;
}

const ImageRecord& Named(std::string_view fileName, std::string_view name) {
  static const ImageRecord kBlank;
  for (const ImageRecord& item : ImageList(fileName)) {
    if (SameAssetName(item.name, name)) return item;
  }
  ADD_FAILURE() << fileName << " has no item named \"" << name << "\"";
  return kBlank;
}

const ImageRecord& At(std::string_view fileName, size_t index) {
  static const ImageRecord kBlank;
  const std::vector<ImageRecord>& items = ImageList(fileName);
  if (index < items.size()) return items[index];
  ADD_FAILURE() << fileName << " has no item " << index;
  return kBlank;
}

Picture Decode(const ImageRecord& item) {
  cairo_surface_t* surface = assetgen::DecodePng(item.png);
  Picture picture;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // A PNG may decode to another pixel format, so it is painted onto an ARGB32 surface, whose
    // pixels are the 32-bit premultiplied words that Picture holds.
    cairo_surface_t* argb =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    picture.width = cairo_image_surface_get_width(argb);
    picture.height = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    for (int y = 0; y < picture.height; ++y) {
      // Rows are stride bytes apart, which may be more than width * 4, so each is copied by
      // itself.
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    cairo_surface_destroy(argb);
  } else {
    ADD_FAILURE() << "the picture of \"" << item.name << "\" does not decode";
  }
  cairo_surface_destroy(surface);
  return picture;
}

}  // namespace zephyrion::testing

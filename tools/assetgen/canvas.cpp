/*
 * Paints image items on cairo surfaces and converts pictures to and from PNG bytes. MakeItem draws
 * the patterns side by side on one Canvas, and EncodePng turns that canvas into the record's
 * picture. StoredPng decodes an existing PNG and assembles a new one by hand, chunk by chunk,
 * around uncompressed pixels. Failures of cairo and zlib become std::runtime_error, except in
 * DecodePng, which leaves the error in the surface's status for its caller to check.
 */
#include "tools/assetgen/canvas.hpp"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace zephyrion::assetgen {
namespace {

struct PngReader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // A read past the end is refused, so a truncated PNG ends up as an error status on the surface.
  if (reader->offset + length > reader->bytes.size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes.data() + reader->offset, length, data);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps premultiplied 0xAARRGGBB words in native order.
void LiftOpaqueBlack(cairo_surface_t* surface) {
  // The loop below edits the pixel memory directly, so pending drawing has to be flushed first and
  // the surface marked dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      // Just the exact word for opaque black changes; 0x80000000, a half-transparent black, stays
      // as it is.
      if (row[x] == 0xFF000000u) row[x] = 0xFF010101u;
    }
  }
  cairo_surface_mark_dirty(surface);
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  // The chunk's length counts the data alone, while its CRC covers type and data but not the
  // length, so the CRC has to start here.
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  AppendBigEndian(out, static_cast<uint32_t>(
                           crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

}  // namespace

std::vector<uint8_t> StoredPng(std::span<const uint8_t> png) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
      DecodePng(png), cairo_surface_destroy);
  if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot decode a picture to store");
  }
  const unsigned char* data = cairo_image_surface_get_data(picture.get());
  const int stride = cairo_image_surface_get_stride(picture.get());
  const int width = cairo_image_surface_get_width(picture.get());
  const int height = cairo_image_surface_get_height(picture.get());
  // Each row: filter type 0 (none), then red, green and blue of each pixel.
  std::vector<uint8_t> rows;
  // One filter byte and three colour bytes per pixel: a 4 x 2 picture takes 2 * (1 + 12) = 26
  // bytes.
  rows.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      // The top byte means alpha in ARGB32 alone. At alpha 0xFF the premultiplied channels equal
      // the plain ones, so they can be copied below without dividing.
      if (cairo_image_surface_get_format(picture.get()) == CAIRO_FORMAT_ARGB32 &&
          row[x] >> 24 != 0xFF) {
        throw std::runtime_error("a picture with transparency cannot be stored as RGB");
      }
      rows.insert(rows.end(), {static_cast<uint8_t>(row[x] >> 16),
                               static_cast<uint8_t>(row[x] >> 8), static_cast<uint8_t>(row[x])});
    }
  }
  std::vector<uint8_t> stored(compressBound(static_cast<uLong>(rows.size())));
  // Goes in as the buffer's capacity and comes back as the bytes used. Even at level 0 the output
  // is a zlib stream, which IDAT requires.
  uLongf storedSize = stored.size();
  if (compress2(stored.data(), &storedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_NO_COMPRESSION) != Z_OK) {
    throw std::runtime_error("cannot store a picture");
  }
  stored.resize(storedSize);
  std::vector<uint8_t> header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "IDAT", stored);
  AppendChunk(out, "IEND", {});
  return out;
}

cairo_surface_t* DecodePng(std::span<const uint8_t> png) {
  // The reader can live on the stack because cairo reads the whole stream before the call returns.
  PngReader reader{png};
  return cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // A context made on a failed surface carries that surface's error, so one check covers both
  // objects.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" +
                             std::to_string(height) + " canvas");
  }
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<uint8_t> Canvas::EncodePng(bool keyBlack) {
  // This alters the canvas itself, so later use of the surface sees the lifted black too.
  if (keyBlack) LiftOpaqueBlack(surface_);
  cairo_surface_flush(surface_);
  std::vector<uint8_t> png;
  if (cairo_surface_write_to_png_stream(surface_, AppendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a picture as PNG");
  }
  return png;
}

ImageRecord MakeItem(std::string name, int width, int height, int count,
                     const PatternPainter& paint, Cutout cutout) {
  Canvas canvas(width * count, height);
  cairo_t* cr = canvas.Context();
  for (int pattern = 0; pattern < count; ++pattern) {
    // Save and restore stop the offset and clip of one pattern from adding to the next. With width
    // 32, pattern 2 has its origin at x = 64, and a glow reaching past its edge is cut off there.
    cairo_save(cr);
    cairo_translate(cr, pattern * width, 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_new_path(cr);
    paint(cr, pattern);
    cairo_restore(cr);
  }
  ImageRecord item;
  item.name = std::move(name);
  item.patternWidth = width;
  item.patternHeight = height;
  item.transparent = cutout == Cutout::kTransparent;
  item.transparentColor = Rgb{0, 0, 0};
  // The lift is tied to the transparent flag, so opaque backdrops keep their pure black.
  item.png = canvas.EncodePng(item.transparent);
  return item;
}

ImageRecord MakeItem(std::string name, int width, int height,
                     const std::function<void(cairo_t* cr)>& paint, Cutout cutout) {
  // Capturing by reference is enough: the other overload calls the painter before it returns and
  // does not keep it.
  return MakeItem(
      std::move(name), width, height, 1, [&paint](cairo_t* cr, int) { paint(cr); }, cutout);
}

}  // namespace zephyrion::assetgen

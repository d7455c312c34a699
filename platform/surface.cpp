#include "platform/surface.hpp"

#include <SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/formats/file_io.hpp"
#include "platform/formats/png_header.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

constexpr uint32_t kBackFormat = SDL_PIXELFORMAT_XRGB8888;

SDL_Rect ToSdl(const Rect& r) {
  return {r.Left, r.Top, r.Width(), r.Height()};
}

}  // namespace

Picture::Picture(std::span<const uint8_t> png, bool transparent, Rgb key) {
  formats::ReadPngSize(png);  // a picture too large to decode is refused from its header
  const auto size = static_cast<int>(png.size());
  int width = 0, height = 0, channels = 0;
  // Decoded as R, G, B, A bytes, then turned in place into 0xAARRGGBB pixels.
  pixels_.reset(reinterpret_cast<uint32_t*>(
      stbi_load_from_memory(png.data(), size, &width, &height, &channels, 4)));
  if (!pixels_) {
    // stb_image names no reason when its inflater's first buffer cannot be had.
    const char* reason = stbi_failure_reason();
    if (reason == nullptr) throw std::bad_alloc();
    throw std::runtime_error(std::string("cannot decode PNG picture: ") + reason);
  }
  // The transparent colour becomes see-through alpha, so that every picture is drawn by
  // SDL's fast per-pixel-alpha blitter (a colour key on top of alpha takes its slow
  // path). A picture without any see-through pixel is kept in the back surface's own
  // format and copied row by row: both formats hold a pixel as 0xAARRGGBB.
  const uint32_t keyPixel = (uint32_t{key.r} << 16) | (uint32_t{key.g} << 8) | key.b;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  uint32_t alphas = 0xFF;
  for (uint32_t *pixel = pixels_.get(), *end = pixel + count; pixel != end; ++pixel) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixel);
    const uint32_t rgb = (uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2];
    const uint32_t argb = transparent && rgb == keyPixel ? 0 : (uint32_t{bytes[3]} << 24) | rgb;
    alphas &= argb >> 24;
    *pixel = argb;
  }
  const bool opaque = alphas == 0xFF;
  surface_ = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels_.get(), width, height, 32, width * static_cast<int>(sizeof(uint32_t)),
      opaque ? kBackFormat : uint32_t{SDL_PIXELFORMAT_ARGB8888});
  if (surface_ == nullptr) Fail("cannot convert picture");
  SDL_SetSurfaceBlendMode(surface_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

Picture::~Picture() {
  SDL_FreeSurface(surface_);
}

void Picture::FreePixels::operator()(uint32_t* pixels) const {
  stbi_image_free(pixels);
}

int32_t Picture::Width() const {
  return surface_->w;
}
int32_t Picture::Height() const {
  return surface_->h;
}

PixelView Picture::View(const Rect& source) const {
  const int32_t pitch = surface_->pitch / static_cast<int32_t>(sizeof(uint32_t));
  return {
      .pixels = static_cast<const uint32_t*>(surface_->pixels) + source.Top * pitch + source.Left,
      .pitch = pitch,
      .width = source.Width(),
      .height = source.Height(),
      .opaque = surface_->format->format == kBackFormat};
}

Surface::Surface(int32_t width, int32_t height, TextRenderer& text)
    : width_(width), height_(height), text_(text) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kBackFormat);
  if (surface_ == nullptr) Fail("cannot create the back surface");
}

Surface::~Surface() {
  SDL_FreeSurface(surface_);
}

// Every frame starts with a fill. SDL's own fill and copy stream their stores past the
// cache, which costs several times more on a surface that is drawn over at once: the
// first row is filled and copied down instead.
void Surface::Fill(Rgb c) {
  if (!pixelsDrawn_) return;
  const uint32_t pixel = SDL_MapRGB(surface_->format, c.r, c.g, c.b);
  auto* rows = static_cast<uint8_t*>(surface_->pixels);
  std::fill_n(reinterpret_cast<uint32_t*>(rows), width_, pixel);
  for (int y = 1; y < height_; ++y)
    std::memcpy(rows + y * surface_->pitch, rows, width_ * sizeof(uint32_t));
}

void Surface::DrawText(int32_t x, int32_t y, std::string_view text, Rgb colour, int pointSize,
                       const TextStyle& style) {
  if (!pixelsDrawn_) return;
  SDL_Surface* rendered = text_.Render(text, colour, pointSize, style.outlined);
  if (rendered == nullptr) return;
  // The rim lies around the strokes, which stay where the plain text has them.
  const int32_t rim = style.outlined ? 1 : 0;
  SDL_Rect at{FitX(x, rendered->w - 2 * rim, style.edgeMargin + rim) - rim, y - rim, rendered->w,
              rendered->h};
  const auto dimmed = static_cast<Uint8>(std::clamp(style.level, 0, 256) * 255 / 256);
  const auto opaque = static_cast<Uint8>(std::clamp(style.opacity, 0, 256) * 255 / 256);
  if (dimmed != 255) SDL_SetSurfaceColorMod(rendered, dimmed, dimmed, dimmed);
  if (opaque != 255) SDL_SetSurfaceAlphaMod(rendered, opaque);
  SDL_BlitSurface(rendered, nullptr, surface_, &at);
  if (dimmed != 255) SDL_SetSurfaceColorMod(rendered, 255, 255, 255);
  if (opaque != 255) SDL_SetSurfaceAlphaMod(rendered, 255);
}

int32_t Surface::TextX(int32_t x, std::string_view text, int pointSize) {
  const SDL_Surface* rendered = text_.Render(text, {255, 255, 255}, pointSize);
  return rendered ? FitX(x, rendered->w) : x;
}

// A high score of seven digits at the title's (270, 0) would lose its last digits past
// the edge; every text that fits keeps its place.
int32_t Surface::FitX(int32_t x, int32_t textWidth, int32_t margin) const {
  return x + textWidth > width_ - margin ? std::max(0, width_ - margin - textWidth) : x;
}

void Surface::Blit(const Picture& picture, const Rect& source, int32_t x, int32_t y) {
  if (!pixelsDrawn_) return;
  SDL_Rect from = ToSdl(source);
  if (CopyOpaque(picture.Native(), from, x, y)) return;
  SDL_Rect to{x, y, source.Width(), source.Height()};
  SDL_BlitSurface(picture.Native(), &from, surface_, &to);
}

// An opaque picture in the back surface's format is copied row by row, clipped as
// SDL_BlitSurface clips: to the picture, then to the surface.
bool Surface::CopyOpaque(SDL_Surface* picture, SDL_Rect from, int32_t x, int32_t y) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 alpha = 255;
  SDL_GetSurfaceBlendMode(picture, &mode);
  SDL_GetSurfaceAlphaMod(picture, &alpha);
  if (picture->format->format != kBackFormat || mode != SDL_BLENDMODE_NONE || alpha != 255)
    return false;
  if (from.x < 0) {
    from.w += from.x;
    x -= from.x;
    from.x = 0;
  }
  if (from.y < 0) {
    from.h += from.y;
    y -= from.y;
    from.y = 0;
  }
  from.w = std::min(from.w, picture->w - from.x);
  from.h = std::min(from.h, picture->h - from.y);
  if (x < 0) {
    from.w += x;
    from.x -= x;
    x = 0;
  }
  if (y < 0) {
    from.h += y;
    from.y -= y;
    y = 0;
  }
  from.w = std::min(from.w, width_ - x);
  from.h = std::min(from.h, height_ - y);
  if (from.w <= 0 || from.h <= 0) return true;
  const auto* source = static_cast<const uint8_t*>(picture->pixels);
  auto* target = static_cast<uint8_t*>(surface_->pixels);
  for (int row = 0; row < from.h; ++row) {
    std::memcpy(target + (y + row) * surface_->pitch + x * sizeof(uint32_t),
                source + (from.y + row) * picture->pitch + from.x * sizeof(uint32_t),
                from.w * sizeof(uint32_t));
  }
  return true;
}

void Surface::BlitScaled(const Picture& picture, const Rect& source, const Rect& target,
                         int32_t alpha) {
  if (!pixelsDrawn_ || alpha <= 0 || target.Width() <= 0 || target.Height() <= 0) return;
  SDL_Surface* native = picture.Native();
  SDL_Rect from = ToSdl(source);
  SDL_Rect to = ToSdl(target);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(native, &mode);
  if (alpha < 255) {
    SDL_SetSurfaceAlphaMod(native, static_cast<Uint8>(alpha));
    SDL_SetSurfaceBlendMode(native, SDL_BLENDMODE_BLEND);  // an opaque picture fades too
  }
  // Unscaled copies take the fast blitters; the ship is mostly drawn at its own size.
  if (from.w == to.w && from.h == to.h) {
    if (!CopyOpaque(native, from, to.x, to.y)) SDL_BlitSurface(native, &from, surface_, &to);
  } else {
    SDL_BlitScaled(native, &from, surface_, &to);
  }
  if (alpha < 255) {
    SDL_SetSurfaceAlphaMod(native, 255);
    SDL_SetSurfaceBlendMode(native, mode);
  }
}

uint32_t* Surface::Row(int32_t y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

const uint32_t* Surface::Row(int32_t y) const {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                           y * surface_->pitch);
}

Rgb Surface::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  Rgb c;
  SDL_GetRGB(pixel, surface_->format, &c.r, &c.g, &c.b);
  return c;
}

void Surface::SavePng(const std::filesystem::path& path) const {
  std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb c = PixelAt(x, y);
      uint8_t* to = rgb.data() + (static_cast<size_t>(y) * width_ + x) * 3;
      to[0] = c.r;
      to[1] = c.g;
      to[2] = c.b;
    }
  }
  std::vector<uint8_t> png;
  const auto append = [](void* bytes, void* data, int size) {
    const auto* from = static_cast<const uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(bytes)->insert(
        static_cast<std::vector<uint8_t>*>(bytes)->end(), from, from + size);
  };
  if (!stbi_write_png_to_func(append, &png, width_, height_, 3, rgb.data(), width_ * 3)) {
    throw std::runtime_error("cannot save " + path.string() + ": the PNG encoder failed");
  }
  WriteFileBytes(path, png);
}

}  // namespace zephyrion

#include "platform/surface.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

SDL_Rect ToSdl(const Rect& r) {
  return {r.Left, r.Top, r.Width(), r.Height()};
}

}  // namespace

Picture::Picture(std::span<const uint8_t> png, bool transparent, Rgb key) {
  static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)pngReady;
  SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (source == nullptr) Fail("cannot read picture");
  SDL_Surface* decoded = IMG_LoadTyped_RW(source, 1, "PNG");
  if (decoded == nullptr) Fail("cannot decode PNG picture");
  surface_ = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (surface_ == nullptr) Fail("cannot convert picture");
  // The transparent colour becomes see-through alpha, so that every picture is drawn by
  // SDL's fast per-pixel-alpha blitter (a colour key on top of alpha takes its slow
  // path); a picture without any see-through pixel is copied without blending.
  const uint32_t keyPixel = (uint32_t{key.r} << 16) | (uint32_t{key.g} << 8) | key.b;
  bool opaque = true;
  SDL_LockSurface(surface_);
  for (int y = 0; y < surface_->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < surface_->w; ++x) {
      if (transparent && (row[x] & 0x00FFFFFFu) == keyPixel) row[x] = 0;
      if ((row[x] >> 24) != 0xFF) opaque = false;
    }
  }
  SDL_UnlockSurface(surface_);
  SDL_SetSurfaceBlendMode(surface_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

Picture::~Picture() {
  SDL_FreeSurface(surface_);
}

int32_t Picture::Width() const {
  return surface_->w;
}
int32_t Picture::Height() const {
  return surface_->h;
}

Surface::Surface(int32_t width, int32_t height, TextRenderer& text)
    : width_(width), height_(height), text_(text) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (surface_ == nullptr) Fail("cannot create the back surface");
}

Surface::~Surface() {
  SDL_FreeSurface(surface_);
}

void Surface::Fill(Rgb c) {
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
}

void Surface::DrawText(int32_t x, int32_t y, std::string_view text, Rgb colour, int pointSize) {
  SDL_Surface* rendered = text_.Render(text, colour, pointSize);
  if (rendered == nullptr) return;
  SDL_Rect at{x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, surface_, &at);
}

void Surface::Blit(const Picture& picture, const Rect& source, int32_t x, int32_t y) {
  SDL_Rect from = ToSdl(source);
  SDL_Rect to{x, y, source.Width(), source.Height()};
  SDL_BlitSurface(picture.Native(), &from, surface_, &to);
}

void Surface::BlitScaled(const Picture& picture, const Rect& source, const Rect& target,
                         int32_t alpha) {
  if (alpha <= 0 || target.Width() <= 0 || target.Height() <= 0) return;
  SDL_Surface* native = picture.Native();
  SDL_Rect from = ToSdl(source);
  SDL_Rect to = ToSdl(target);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(native, &mode);
  if (alpha < 255) {
    SDL_SetSurfaceAlphaMod(native, static_cast<Uint8>(alpha));
    SDL_SetSurfaceBlendMode(native, SDL_BLENDMODE_BLEND);  // an opaque picture fades too
  }
  // Unscaled copies take SDL's fast blitters; the ship is mostly drawn at its own size.
  if (from.w == to.w && from.h == to.h) {
    SDL_BlitSurface(native, &from, surface_, &to);
  } else {
    SDL_BlitScaled(native, &from, surface_, &to);
  }
  if (alpha < 255) {
    SDL_SetSurfaceAlphaMod(native, 255);
    SDL_SetSurfaceBlendMode(native, mode);
  }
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
  if (IMG_SavePNG(surface_, path.c_str()) != 0) Fail("cannot save " + path.string());
}

}  // namespace zephyrion

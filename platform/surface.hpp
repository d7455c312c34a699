// The back surface the game draws every frame on, in software. Hosts show it in a
// window or keep it offscreen; any frame can be saved as a PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/formats/asset_files.hpp"
#include "platform/geometry.hpp"

struct SDL_Surface;
struct SDL_Rect;

namespace zephyrion {

class TextRenderer;

// A decoded picture, ready to be copied onto a surface.
class Picture {
 public:
  // Decodes PNG bytes; a picture with transparency treats `key` as see-through.
  Picture(std::span<const uint8_t> png, bool transparent, Rgb key);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int32_t Width() const;
  int32_t Height() const;
  SDL_Surface* Native() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
};

class Surface {
 public:
  Surface(int32_t width, int32_t height, TextRenderer& text);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  void Fill(Rgb colour);
  // Draws UTF-8 text with its top-left corner at (x, y) on a transparent background; a
  // text that would run past the right edge is drawn so that it ends at the edge.
  void DrawText(int32_t x, int32_t y, std::string_view text, Rgb colour, int pointSize);
  // The x at which DrawText draws a text asked for at x.
  int32_t TextX(int32_t x, std::string_view text, int pointSize);
  // Copies part of a picture unscaled to (x, y).
  void Blit(const Picture& picture, const Rect& source, int32_t x, int32_t y);
  // Copies part of a picture scaled into target; alpha 255 opaque, 1..254 blended.
  void BlitScaled(const Picture& picture, const Rect& source, const Rect& target, int32_t alpha);

  // The colour of one pixel (for tests).
  Rgb PixelAt(int32_t x, int32_t y) const;
  // Throws std::runtime_error when the file cannot be written.
  void SavePng(const std::filesystem::path& path) const;
  SDL_Surface* Native() const { return surface_; }

 private:
  bool CopyOpaque(SDL_Surface* picture, SDL_Rect from, int32_t x, int32_t y);
  int32_t FitX(int32_t x, int32_t textWidth) const;

  int32_t width_;
  int32_t height_;
  SDL_Surface* surface_ = nullptr;
  TextRenderer& text_;
};

}  // namespace zephyrion

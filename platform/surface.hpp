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

// Pixels as rows of 32-bit values 0xAARRGGBB (the back surface's are 0x00RRGGBB); pitch
// counts pixels from one row to the next. An opaque picture's alpha byte is undefined.
struct PixelView {
  const uint32_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool opaque = true;
};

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
  // The part of the picture inside source, which must lie inside the picture.
  PixelView View(const Rect& source) const;
  SDL_Surface* Native() const { return surface_; }

 private:
  struct FreePixels {
    void operator()(uint32_t* pixels) const;
  };
  std::unique_ptr<uint32_t, FreePixels> pixels_;  // the surface's, as 0xAARRGGBB
  SDL_Surface* surface_ = nullptr;
};

// How a text is drawn beyond its colour and size.
struct TextStyle {
  bool outlined = false;   // a dark rim one pixel wide around the strokes
  int level = 256;         // below 256: the text (colour and rim) darkened as it is drawn
  int opacity = 256;       // below 256: the text laid over what lies behind it, that opaque
  int32_t edgeMargin = 0;  // what a text that would run past the right edge keeps from it
};

class Surface {
 public:
  Surface(int32_t width, int32_t height, TextRenderer& text);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // A surface that nobody looks at (the simulator without screenshots) takes every
  // drawing call but touches no pixel. The pictures are still decoded where they are
  // drawn, so that a picture that cannot be decoded fails the same tick.
  void SetPixelsDrawn(bool drawn) { pixelsDrawn_ = drawn; }
  bool PixelsDrawn() const { return pixelsDrawn_; }

  void Fill(Rgb colour);
  // Draws UTF-8 text with its top-left corner at (x, y) on a transparent background; a
  // text that would run past the right edge is drawn so that it ends at the edge (or its
  // style's margin from it). An outlined text has a dark rim around its strokes
  // (TextRenderer::Render). A level or an opacity below 256 fades the text as it is drawn,
  // from the one rendering of its colour: a text that fades renders once.
  void DrawText(int32_t x, int32_t y, std::string_view text, Rgb colour, int pointSize,
                const TextStyle& style = {});
  // The x at which DrawText draws a text asked for at x.
  int32_t TextX(int32_t x, std::string_view text, int pointSize);
  // Copies part of a picture unscaled to (x, y).
  void Blit(const Picture& picture, const Rect& source, int32_t x, int32_t y);
  // Copies part of a picture scaled into target; alpha 255 opaque, 1..254 blended.
  void BlitScaled(const Picture& picture, const Rect& source, const Rect& target, int32_t alpha);

  // Row y of the picture as 0x00RRGGBB pixels, for drawing of one's own; y inside.
  uint32_t* Row(int32_t y);
  const uint32_t* Row(int32_t y) const;

  // The colour of one pixel (for tests).
  Rgb PixelAt(int32_t x, int32_t y) const;
  // Throws std::runtime_error (FileError for the file itself) when the picture cannot be
  // saved.
  void SavePng(const std::filesystem::path& path) const;
  SDL_Surface* Native() const { return surface_; }

 private:
  bool CopyOpaque(SDL_Surface* picture, SDL_Rect from, int32_t x, int32_t y);
  int32_t FitX(int32_t x, int32_t textWidth, int32_t margin = 0) const;

  int32_t width_;
  int32_t height_;
  SDL_Surface* surface_ = nullptr;
  TextRenderer& text_;
  bool pixelsDrawn_ = true;
};

}  // namespace zephyrion

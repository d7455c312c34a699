// The display component: the back surface with its drawing operations and presenting.
#pragma once

#include <string_view>

#include "platform/formats/asset_files.hpp"

namespace zephyrion {

class Host;
class Surface;

class TDXDraw {
 public:
  explicit TDXDraw(Host& host) : host_(host) {}

  // False while the display cannot be drawn on; the tick then does nothing.
  bool CanDraw();
  Surface& BackSurface();
  void FillSurface(Rgb colour);
  // Text at (x, y), transparent background; size in points (12 for the screens).
  void DrawText(int x, int y, std::string_view text, Rgb colour = {255, 255, 255}, int size = 12);
  // One of the game's texts, recorded as the game wrote it, with `shown` drawn in its place:
  // the text in the player's language, or nothing at all.
  void DrawShownAs(int x, int y, std::string_view text, std::string_view shown,
                   Rgb colour = {255, 255, 255}, int size = 12);
  // Whether texts are drawn as the enhanced look draws them: with a dark rim around their
  // strokes (it has more than black behind them), a few pixels kept from the right edge,
  // and a grey text taken for white laid over what lies behind it at that grey's level, so
  // that the game's fading texts (the stage banner) fade into the sky instead of darkening
  // to a smudge over it. On black both fades are the same.
  void SetEnhancedText(bool enhanced) { enhanced_ = enhanced; }
  void Present();

 private:
  Host& host_;
  bool enhanced_ = false;
};

}  // namespace zephyrion

// How the game's panels look, in the message box's colours: the frozen picture dimmed, a
// framed box with its title, rows of a label and a value with the chosen row lit, and
// lines of help at its foot. Everything in the game's own font, at the screens' size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/asset_files.hpp"
#include "platform/geometry.hpp"

namespace zephyrion {

class Surface;
class TextRenderer;

// "3:07" of a number of the game's ticks, at 60 a second.
std::string PanelClock(int64_t ticks);

class PanelFrame {
 public:
  static constexpr int32_t kRowHeight = 19;
  static constexpr Rgb kHelpColour{170, 190, 230};
  static constexpr Rgb kWarningColour{255, 150, 120};

  // Dims the picture and draws the box with its title.
  PanelFrame(Surface& surface, TextRenderer& text, Rect box, std::string_view title);

  // A row: the label on the left, the value beside it (texts.hpp gives their widths).
  void Row(int32_t y, std::string_view label, std::string_view value, bool chosen);
  // A line across the box, centred.
  void Line(int32_t y, std::string_view text, Rgb colour);

 private:
  Surface& surface_;
  TextRenderer& text_;
  Rect box_;
};

}  // namespace zephyrion

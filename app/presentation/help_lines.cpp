/*
 * Writes the lines of help onto a surface, in the language asked for. The title's lines get a dark
 * plate first, which has to come before them or it would black them out; the pause line goes
 * straight onto the picture. Nothing is kept between calls.
 */
#include "app/presentation/help_lines.hpp"

#include <algorithm>

#include "app/presentation/light.hpp"
#include "app/texts.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion::look {
namespace {

constexpr Rgb kHelpColour{200, 226, 255};
// The plate that hides the title picture's own key lines under the new ones: dark in the
// middle, fading into the picture above and below.
constexpr int32_t kPlateTop = 350;
constexpr int32_t kPlateBottom = 462;
constexpr int32_t kPlateFade = 14;
constexpr int kPlateLevel = 0;

void DrawPlate(Surface& surface) {
  const Canvas canvas = Canvas::Of(surface);
  if (canvas.height < kPlateBottom) return;
  for (int32_t y = kPlateTop; y < kPlateBottom; ++y) {
    const int32_t edge = std::min(y - kPlateTop, kPlateBottom - 1 - y);
    // With a fade of 14 rows the outermost row (edge 0) keeps 256 - 256 * 1 / 15 = 239 of 256,
    // edge 13 keeps 18, and from edge 14 inwards the picture is black.
    const int level = edge >= kPlateFade
                          ? kPlateLevel
                          : 256 - (256 - kPlateLevel) * (edge + 1) / (kPlateFade + 1);
    // A canvas one row high makes Darken work on this row alone.
    Darken({canvas.Row(y), canvas.pitch, canvas.width, 1}, level);
  }
}

void DrawLine(Surface& surface, TextRenderer& text, Language language, const GameText& line) {
  const std::string shown = TextIn(language, line);
  const int32_t x =
      line.x == kCentred ? (surface.Width() - text.Width(shown, line.size)) / 2 : line.x;
  surface.DrawText(x, line.y, shown, kHelpColour, line.size, {.outlined = true});
}

}  // namespace

void DrawPauseHelp(Surface& surface, TextRenderer& text, Language language) {
  DrawLine(surface, text, language, texts::kResumeHint);
}

void DrawTitleHelp(Surface& surface, TextRenderer& text, Language language) {
  DrawPlate(surface);
  for (const GameText* line :
       {&texts::kTitleStart, &texts::kTitleStages, &texts::kTitleControls, &texts::kTitleQuit}) {
    DrawLine(surface, text, language, *line);
  }
}

}  // namespace zephyrion::look

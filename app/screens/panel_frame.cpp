/*
 * Paints a panel straight onto a surface. Constructing a PanelFrame dims the picture and draws the
 * box and title at once, and Row and Line then write on top of it. Their y counts from the top of
 * the surface, not of the box, so callers work from the box's own edges.
 */
#include "app/screens/panel_frame.hpp"

#include <algorithm>
#include <cstdio>

#include "app/presentation/light.hpp"
#include "app/texts.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

constexpr int kSize = 12;
constexpr int32_t kPadding = 12;  // from the frame to the labels
constexpr int32_t kGap = 6;       // between a label and its value
constexpr int kTitleSize = 18;
constexpr Rgb kBody{20, 24, 52};
constexpr Rgb kFrame{170, 180, 230};
constexpr Rgb kChosen{44, 64, 150};
constexpr Rgb kTitle{150, 220, 255};
constexpr Rgb kLabel{255, 255, 255};
constexpr Rgb kValue{255, 230, 150};

// The rectangle painted over in the colour.
void Paint(Surface& surface, Rect area, Rgb colour) {
  look::Cover(look::Canvas::Of(surface), area.Left, area.Top, area.Right, area.Bottom, colour, 256);
}

}  // namespace

PanelFrame::PanelFrame(Surface& surface, TextRenderer& text, Rect box, std::string_view title)
    : surface_(surface), text_(text), box_(box) {
  look::Darken(look::Canvas::Of(surface), 90);
  Paint(surface, box, kFrame);
  // The body covers the frame except for one pixel on each side, and that uncovered strip is the
  // border.
  Paint(surface, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, kBody);
  surface.DrawText(box.Left + (box.Width() - text.Width(title, kTitleSize)) / 2, box.Top + 10,
                   title, kTitle, kTitleSize, {.outlined = true});
}

void PanelFrame::Row(int32_t y, std::string_view label, std::string_view value, bool chosen) {
  // The bar runs from y - 2 to y + 16 and the next row's starts at y + 17, so neighbouring bars
  // stay apart.
  if (chosen) Paint(surface_, {box_.Left + 4, y - 2, box_.Right - 4, y + kRowHeight - 3}, kChosen);
  surface_.DrawText(box_.Left + kPadding, y, label, kLabel, kSize, {.outlined = true});
  surface_.DrawText(box_.Left + kPadding + kPanelLabelWidth + kGap, y, value, kValue, kSize,
                    {.outlined = true});
}

// Negative ticks count as 0. Minutes run on past 59, as there is no field for hours: 216000 ticks
// give "60:00".
std::string PanelClock(int64_t ticks) {
  const int64_t seconds = std::max<int64_t>(ticks, 0) / 60;
  char text[24];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void PanelFrame::Line(int32_t y, std::string_view text, Rgb colour) {
  surface_.DrawText(box_.Left + (box_.Width() - text_.Width(text, kSize)) / 2, y, text, colour,
                    kSize, {.outlined = true});
}

}  // namespace zephyrion

#include "app/screens/panel_frame.hpp"

#include <algorithm>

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

// Keeps `level` of 256 of every pixel inside the area, or paints it over.
void Shade(Surface& surface, Rect area, int level) {
  if (!surface.PixelsDrawn()) return;
  for (int32_t y = std::max(area.Top, 0); y < std::min(area.Bottom, surface.Height()); ++y) {
    uint32_t* row = surface.Row(y);
    for (int32_t x = std::max(area.Left, 0); x < std::min(area.Right, surface.Width()); ++x) {
      const uint32_t p = row[x];
      row[x] = ((((p >> 16) & 0xFF) * level >> 8) << 16) | ((((p >> 8) & 0xFF) * level >> 8) << 8) |
               ((p & 0xFF) * level >> 8);
    }
  }
}

void Paint(Surface& surface, Rect area, Rgb colour) {
  if (!surface.PixelsDrawn()) return;
  const uint32_t pixel = (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
  for (int32_t y = std::max(area.Top, 0); y < std::min(area.Bottom, surface.Height()); ++y) {
    std::fill(surface.Row(y) + std::max(area.Left, 0),
              surface.Row(y) + std::min(area.Right, surface.Width()), pixel);
  }
}

}  // namespace

PanelFrame::PanelFrame(Surface& surface, TextRenderer& text, Rect box, std::string_view title)
    : surface_(surface), text_(text), box_(box) {
  Shade(surface, {0, 0, surface.Width(), surface.Height()}, 90);
  Paint(surface, box, kFrame);
  Paint(surface, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, kBody);
  surface.DrawText(box.Left + (box.Width() - text.Width(title, kTitleSize)) / 2, box.Top + 10,
                   title, kTitle, kTitleSize, {.outlined = true});
}

void PanelFrame::Row(int32_t y, std::string_view label, std::string_view value, bool chosen) {
  if (chosen) Paint(surface_, {box_.Left + 4, y - 2, box_.Right - 4, y + kRowHeight - 3}, kChosen);
  surface_.DrawText(box_.Left + kPadding, y, label, kLabel, kSize, {.outlined = true});
  surface_.DrawText(box_.Left + kPadding + kPanelLabelWidth + kGap, y, value, kValue, kSize,
                    {.outlined = true});
}

void PanelFrame::Line(int32_t y, std::string_view text, Rgb colour) {
  surface_.DrawText(box_.Left + (box_.Width() - text_.Width(text, kSize)) / 2, y, text, colour,
                    kSize, {.outlined = true});
}

}  // namespace zephyrion

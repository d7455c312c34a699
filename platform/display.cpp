/*
 * Passes drawing on to the host's back surface; text is also noted with the host while it records,
 * and is drawn outlined when enhanced.
 */
#include "platform/display.hpp"

#include <string>

#include "platform/host.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

bool TDXDraw::CanDraw() {
  return host_.CanDraw();
}

Surface& TDXDraw::BackSurface() {
  return host_.BackSurface();
}

void TDXDraw::FillSurface(Rgb colour) {
  host_.BackSurface().Fill(colour);
}

void TDXDraw::DrawText(int x, int y, std::string_view text, Rgb colour, int size) {
  DrawShownAs(x, y, text, text, colour, size);
}

void TDXDraw::DrawShownAs(int x, int y, std::string_view text, std::string_view shown, Rgb colour,
                          int size) {
  // This comes before the return for an empty shown, so text that draws nothing is still recorded.
  if (host_.Recording()) {
    host_.Record(HostEvent::TextAt(x, y, size, std::string(text), std::string(shown)));
  }
  if (shown.empty()) return;
  if (!enhanced_) {
    host_.BackSurface().DrawText(x, y, shown, colour, size);
    return;
  }
  // Grey text is drawn as white at reduced opacity: a grey of 128 gives 128 * 256 / 255 = 128 out
  // of 256.
  const bool grey = colour.r == colour.g && colour.g == colour.b && colour.r < 255;
  host_.BackSurface().DrawText(
      x, y, shown, grey ? Rgb{255, 255, 255} : colour, size,
      {.outlined = true, .opacity = grey ? colour.r * 256 / 255 : 256, .edgeMargin = 4});
}

void TDXDraw::Present() {
  host_.Present();
}

}  // namespace zephyrion

#include "app/presentation/heads_up.hpp"

#include "app/presentation/light.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"
#include "world/game_state.hpp"

namespace zephyrion::look {
namespace {

// The texts' rows: the score 30 px above the foot, the ships and the bomb 18 px.
constexpr int32_t kPlateHeight = 36;
constexpr int32_t kPlateFade = 6;  // its upper edge fades into the picture
constexpr int kPlateOpacity = 150;
constexpr int32_t kBombTextX = 125;
constexpr int32_t kBombRowFromFoot = 18;
constexpr Rgb kBombLit{90, 120, 255};  // the bomb flash's blue
constexpr Rgb kBombGleam{170, 190, 255};
constexpr Rgb kBombSpent{60, 60, 76};
constexpr Rgb kFuse{255, 210, 110};

}  // namespace

void DrawHeadsUpPlate(Surface& surface, TextRenderer& text, const GameState& state) {
  const Canvas canvas = Canvas::Of(surface);
  if (canvas.height == 0) return;
  const int32_t top = canvas.height - kPlateHeight;
  for (int32_t y = top; y < top + kPlateFade; ++y) {
    Cover(canvas, 0, y, canvas.width, y + 1, {0, 0, 0},
          kPlateOpacity * (y - top + 1) / (kPlateFade + 1));
  }
  Cover(canvas, 0, top + kPlateFade, canvas.width, canvas.height, {0, 0, 0}, kPlateOpacity);
  // The bomb sits right of its text, on the text's middle.
  const double x = kBombTextX + text.Width(state.BombReady ? "Bom:OK" : "Bom:-", 12) + 9;
  const double y = canvas.height - kBombRowFromFoot + 8;
  AddLight(canvas, x, y, 6, state.BombReady ? kBombLit : kBombSpent, Falloff::Ball);
  if (!state.BombReady) return;
  AddLight(canvas, x - 1.5, y - 1.5, 3, kBombGleam);
  AddLight(canvas, x + 4.5, y - 5.5, 2.5, kFuse);
}

}  // namespace zephyrion::look

// The dark core, the first enemy of the final battle. It slides down from above the top
// edge half a pixel per tick and waits at Y 120. On its way it parks the ship near the
// bottom, untouchable, and at Y 119 lets it go again and calls up what comes next: the
// shield with the six last bosses, or, on the open route, the rising figure of light.
// The figure reaching it ends it and opens the core phase. A player shot costs it one hit
// point, a bomb twenty; shot down, or touched by the ship, it clears the game.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TLastDark : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{301};
  explicit TLastDark(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  // Touching the ship ends the game by the dark's own collision test.
  ShipContact ContactWithShip() const override { return ShipContact::Harmless; }

  int32_t HitPoints;

 private:
  void ParkShip();
  void ReleaseShip();
  void RaiseShield();
  void CallFigure();
  void MeetFigure();
  void SummonLastBosses(TSprite& parent);
  void BeShotDown();
  void TouchShip(bool& done);
};

}  // namespace zephyrion

// The stress scene's sprite: a small picture that circles about where it was put and
// tests itself against the whole tree every tick, as every game object does.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion::bench {

class TStressBlock : public GameObject<TImageSprite> {
 public:
  explicit TStressBlock(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  ShipContact ContactWithShip() const override { return ShipContact::Harmless; }

  // Puts the block's circle at (x, y) and starts it at that angle.
  void PlaceAt(double x, double y, double angle);

  int64_t Hits = 0;

 private:
  double centreX_ = 0;
  double centreY_ = 0;
  double angle_ = 0;
};

}  // namespace zephyrion::bench

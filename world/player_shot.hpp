// The ship's bullet. It flies straight up from the gun point and destroys outright every
// target whose Z is -1, scoring what the target is worth; a sturdier target counts the
// hit itself and stops the shot by clearing its Collidable. A stopped shot turns into a
// "Hit" spark where it stopped and disappears when the spark has played.
#pragma once

#include <typeinfo>

#include "world/game_object.hpp"

namespace zephyrion {

class TPlayerShot final : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{11};
  explicit TPlayerShot(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  ShipContact ContactWithShip() const override { return ShipContact::Harmless; }
  using Sought = TPlayerShot;  // what most targets look for in their collision walks

  // Turns the shot into its hit spark.
  void ShowHit();

  bool HitEffect = false;
};

// The player shot that `sprite` is, or nullptr. Every target asks this of whatever it
// touches, dozens of times a tick in the final battle; no class derives from the shot, so
// its type alone tells, without the search through the class tree of a dynamic_cast.
inline TPlayerShot* AsPlayerShot(TSprite& sprite) {
  return typeid(sprite) == typeid(TPlayerShot) ? static_cast<TPlayerShot*>(&sprite) : nullptr;
}

}  // namespace zephyrion

// The tower of the fourth last boss in the open route. Its shots appear one by one at the
// pivot on the right edge and rise in a column; once the boss lets go of them they take
// their distance from the pivot and the column turns about it like the hand of a clock,
// until the outermost shot has swung past the right edge; then all rise again. A player
// shot destroys one; bombs and the playfield's edges do not.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

// The invisible parent of all tower shots, so that they can be cleared at once.
class Ttowerbase : public GameObject<TSprite> {
 public:
  static constexpr SpriteKind kClassKind{334};
  explicit Ttowerbase(TSprite* parent) : GameObject(parent) {}
};

class Ttowershot : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{335};
  explicit Ttowershot(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;

  float Angle;              // radians about the pivot; decreasing turns the column to the left
  float Radius = 0;         // distance from the pivot, taken when the column starts to turn
  uint8_t WasReleased = 0;  // the shot rose in its previous tick

 private:
  double PivotX() const;
  double PivotY() const;
};

// The tower's root named by TowerBase; an error when the open route was never set up.
TSprite& TowerBaseOf(const GameState& state);

}  // namespace zephyrion

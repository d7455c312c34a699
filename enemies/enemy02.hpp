// A swooper that enters just outside a side edge and crosses the playfield on a
// parabola: either down through the playfield, 150 px below the bottom at its vertex and
// back up, or wholly above the top, where it is never seen.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy02 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{102};
  explicit TEnemy02(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 60; }

  double Curve = 0;  // depth of the parabola per px squared from its vertex
  float ApexX = 0;   // X of the vertex
  float Depth = 0;
  int32_t ArcSide = 0;    // 1: through the playfield; 0: above it
  int32_t EntrySide = 0;  // 0: enters on the left; 1: on the right
};

}  // namespace zephyrion

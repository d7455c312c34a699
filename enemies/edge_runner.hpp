// What the two edge-runners share: a runner descends along its side edge, fires a
// bullet every few ticks through the reference that names the newest runner of its side,
// takes 21 shots (the bomb counts as enough) and is worth 200 when destroyed. The pair
// counts itself in LinkedAlive, which holds back the next pair.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

// How the left runner and the right runner differ.
struct EdgeRunnerSide {
  int imageIndex;                            // item of DXImageList2
  bool rightEdge;                            // runs down the right edge
  int32_t shotEvery;                         // ticks between bullets
  SpriteRef<TSprite> GameWorld::*reference;  // names the newest runner of this side
};

class TEdgeRunner : public TEnemyBase {
 public:
  TEdgeRunner(TSprite* parent, const EdgeRunnerSide& side);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TEdgeRunner;  // touched by nothing but the ship's shots

  int32_t ShotTimer = 0;
  int32_t HitCount = 0;

 private:
  void Fire();

  const EdgeRunnerSide& side_;
};

}  // namespace zephyrion

// The corner formation: four runners, one per corner, each running along one edge of
// the playfield and dropping a splinter every 60 ticks that crosses the playfield at
// right angles to its edge. A runner takes eight shots and is worth 170; the four count
// themselves in LinkedAlive, which holds back the next formation.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy12 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{112};
  // Kind (SpawnKind, 1 to 4): left edge down, top edge left, right edge up, bottom edge
  // right.
  explicit TEnemy12(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TEnemy12;  // touched by nothing but the ship's shots

  float DirX = 0;  // speed factors
  float DirY = 0;
  int32_t SplitTimer = 0;
  int32_t HitCount = 0;
  int32_t Kind = 0;

 private:
  void DropSplinter();
};

// A splinter of the corner formation: it flies straight across the playfield, away
// from its dropper's edge (kind 1 right, 2 down, 3 left, 4 up). One shot destroys it.
class TEnemy12s : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{162};
  // Starts at (SplitX, SplitY) with the kind SpawnKind.
  explicit TEnemy12s(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 20; }

  int32_t DirX = 0;  // speed factors
  int32_t DirY = 0;
};

}  // namespace zephyrion

// The first boss is a swarm of small cells, and a new player takes it for a cloud of
// enemies to dodge: the enhanced look marks every cell of it as the boss with a shared
// pulsing glow in its coral, and a cell that has just split off (they come in at the top and
// bottom edges, the bottom one near the ship) with a ring closing on it and a chevron at its
// edge pointing into the field, for the first moments it is there.
#pragma once

#include <cstdint>
#include <vector>

#include "app/presentation/light.hpp"
#include "platform/sprite_ref.hpp"

namespace zephyrion {

class TBoss1;
class TSpriteEngine;

namespace look {

class SwarmMarks {
 public:
  // Finds the cells of the swarm and moves the marks on by the tick's milliseconds.
  void Advance(const TSpriteEngine& engine, int32_t elapsedMs);
  void Draw(Canvas canvas) const;
  void Clear() { cells_.clear(); }

 private:
  struct Cell {
    SpriteRef<const TBoss1> sprite;
    int32_t ageMs;
  };
  std::vector<Cell> cells_;
  int32_t clockMs_ = 0;
};

}  // namespace look
}  // namespace zephyrion

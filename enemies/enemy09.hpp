// The left edge-runner: it descends along the left edge firing right and slightly up
// every 30 ticks; 21 shots or the bomb destroy it for 200.
#pragma once

#include "enemies/edge_runner.hpp"

namespace zephyrion {

class TEnemy09 : public TEdgeRunner {
 public:
  static constexpr SpriteKind kClassKind{109};
  explicit TEnemy09(TSprite* parent);
};

}  // namespace zephyrion

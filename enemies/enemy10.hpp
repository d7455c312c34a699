// The right edge-runner: it descends along the right edge firing down and to the left
// every 20 ticks; 21 shots or the bomb destroy it for 200.
#pragma once

#include "enemies/edge_runner.hpp"

namespace zephyrion {

class TEnemy10 : public TEdgeRunner {
 public:
  static constexpr SpriteKind kClassKind{110};
  explicit TEnemy10(TSprite* parent);
};

}  // namespace zephyrion

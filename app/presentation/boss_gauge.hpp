// The thin bar at the top of the playfield that shows how much the boss of the fight in
// progress can still take: a stage boss (or its second phase), the swarm, or the final
// battle's core. It reads the boss's hit points and never writes them; the part just
// shot away lingers a moment in white.
#pragma once

#include <cstdint>

#include "app/presentation/light.hpp"
#include "platform/sprite.hpp"

namespace zephyrion {

class GameWorld;

namespace look {

class BossGauge {
 public:
  void FightBegan(const TSprite& boss);
  void Clear();
  // Reads the boss now fighting and moves the bar towards it.
  void Advance(const GameWorld& game, int32_t elapsedMs);
  void Draw(Canvas canvas) const;

 private:
  // Follows the fight to the boss it is now about; false when no fight is on.
  bool Follow(const GameWorld& game);
  void Watch(const TSprite* boss);

  SpriteRef<const TSprite> boss_;
  bool swarm_ = false;  // the swarm is many cells, shown by the hits it has taken
  int32_t full_ = 0;
  double shown_ = 0;    // 0..1, the share left
  double trail_ = 0;    // the share shown a moment ago, falling behind `shown_`
  double opacity_ = 0;  // fades in with a fight and out after it
  bool fighting_ = false;
};

}  // namespace look
}  // namespace zephyrion

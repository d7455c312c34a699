// The fourth stage boss: a core flanked by two pods that ride down with it. The core
// launches escorts below itself every 150 ticks; each pod releases drones from its inner
// side and can be destroyed on its own. Once both pods are gone the core adds a portal
// at the end of each 500-tick cycle. Destroying the core ends the fight and takes any
// pods left with it.
#pragma once

#include "bosses/boss_pattern.hpp"

namespace zephyrion {

class TBoss4 : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{240};
  explicit TBoss4(TSprite* parent);

 protected:
  void Attack() override;
};

// A side pod: a child of the core, counted in LinkedAlive. It has no entrance of its
// own and starts its cycle at once.
class TBoss4Pod : public TBossPattern {
 protected:
  explicit TBoss4Pod(TSprite* parent);

  void Attack() override;
  void Die() override;
};

// The pod whose left edge lies on the playfield's left edge.
class TBoss4L : public TBoss4Pod {
 public:
  static constexpr SpriteKind kClassKind{241};
  explicit TBoss4L(TSprite* parent);
};

// The pod whose right edge lies on the playfield's right edge.
class TBoss4R : public TBoss4Pod {
 public:
  static constexpr SpriteKind kClassKind{242};
  explicit TBoss4R(TSprite* parent);
};

}  // namespace zephyrion

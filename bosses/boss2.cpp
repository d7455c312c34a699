#include "bosses/boss2.hpp"

#include "enemies/enemy03.hpp"
#include "enemies/enemy04.hpp"

namespace zephyrion {
namespace {

constexpr TBossPattern::Profile kProfile = {
    .HitPoints = 100, .BombDamage = 25, .Award = 1000, .End = {.NextStage = 2}};
constexpr int32_t kRowTick = 150;  // the row of eight pairs
constexpr int32_t kCycle = 151;
constexpr double kRowSpacing = 48;
constexpr double kInnerBayInset = 100;  // the bays 100 px in from either side

}  // namespace

TBoss2::TBoss2(TSprite* parent) : TBossPattern(parent, kProfile) {
  UseImage(*this, Game().DXImageList3.ImageAt(1));
  EnterFromAbove();
}

// The first two checks never fall on the same tick.
void TBoss2::Attack() {
  GameWorld& game = Game();
  if (Tick % 50 == 10) {
    DropPair(250 + game.Random(100));
    DropPair(game.Random(100));
  }
  if (Tick % 35 == 20) {
    DropPair(kInnerBayInset);
    DropPair(State().ScreenWidth - kInnerBayInset);
  }
  if (Tick == kRowTick) {
    for (int i = 1; i <= 8; ++i)
      DropPair(kRowSpacing * i);
  }
  if (Tick == kCycle) Tick = 0;
}

// A faller and a scatterer, both placed by x in SpawnParam. They are this boss's
// children, which Boss2Ref names, and they recognise it by that reference.
void TBoss2::DropPair(double x) {
  State().SpawnParam = x;
  Spawn<TEnemy03>(this);
  Spawn<TEnemy04>(this);
}

}  // namespace zephyrion

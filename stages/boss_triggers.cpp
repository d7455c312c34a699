#include "stages/boss_triggers.hpp"

#include <array>

#include "bosses/boss1.hpp"
#include "bosses/boss2.hpp"
#include "bosses/boss3.hpp"
#include "bosses/boss4.hpp"
#include "bosses/boss5.hpp"
#include "bosses/boss6.hpp"
#include "enemies/enemy06.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// When a window starts a boss fight: Stage, the spawn rhythm and the music.
enum class Fight {
  None,        // a portal wave: the stage goes on around it
  BeforeBoss,  // the stage and the spawn rhythm change first, then the music and the boss
  AfterBoss,   // the music and the boss first, then the stage and the spawn rhythm
};

struct Window {
  int32_t above;  // StageProgress strictly between these two; it is moved to the upper one
  int32_t below;
  TSprite* (*create)(TSprite* root);
  SpriteRef<TSprite> GameWorld::*reference;  // what the new boss is kept in, if anything
  Fight fight;
  void (*addParts)(GameWorld& game) = nullptr;  // made after the boss, under it
};

template <class T>
TSprite* Create(TSprite* root) {
  return Spawn<T>(root);
}

// The fourth boss's pods ride with the core: its children, counted in LinkedAlive.
void AddPods(GameWorld& game) {
  game.Boss4LRef = Spawn<TBoss4L>(game.Boss4Ref.get());
  game.Boss4RRef = Spawn<TBoss4R>(game.Boss4Ref.get());
}

constexpr std::array<Window, 8> kWindows = {{
    {20, 30, Create<TBoss1>, nullptr, Fight::BeforeBoss},
    {70, 80, Create<TBoss2>, &GameWorld::Boss2Ref, Fight::BeforeBoss},
    {90, 100, Create<TEnemy06>, nullptr, Fight::None},  // in the middle of the third stage
    {120, 130, Create<TEnemy06>, nullptr, Fight::None},
    {155, 160, Create<TBoss3>, &GameWorld::Boss3Ref, Fight::AfterBoss},
    {195, 205, Create<TBoss4>, &GameWorld::Boss4Ref, Fight::AfterBoss, AddPods},
    {235, 245, Create<TBoss5a>, &GameWorld::Boss5aRef, Fight::AfterBoss},
    {300, 310, Create<TBoss6a>, &GameWorld::Boss6aRef, Fight::AfterBoss},
}};

// BGMSet clears LinkedAlive before the fourth boss's pods count themselves in.
void Open(const Window& window, TPlayer& ship) {
  GameWorld& game = GameWorld::Of(ship);
  GameState& s = game.State;
  if (window.fight == Fight::BeforeBoss) {
    s.Stage = kBossFight;
    s.StageProgress = window.below;
    ship.SpawnTimer = 0;
  } else {
    s.StageProgress = window.below;
  }
  if (window.fight != Fight::None) game.BGMSet(false);
  TSprite* created = window.create(ship.Parent());
  if (window.reference) game.*window.reference = created;
  if (window.addParts) window.addParts(game);
  if (window.fight == Fight::AfterBoss) {
    s.Stage = kBossFight;
    ship.SpawnTimer = 0;
  }
  if (window.fight != Fight::None) game.Tell(&GameEvents::FightBegan, *created);
}

}  // namespace

// Each window moves StageProgress to its upper bound, outside every later window, so
// that it fires once and no two fire in the same tick.
void RunBossTriggers(TPlayer& ship) {
  const GameState& s = GameWorld::Of(ship).State;
  for (const Window& window : kWindows) {
    if (s.StageProgress > window.above && s.StageProgress < window.below) Open(window, ship);
  }
}

}  // namespace zephyrion

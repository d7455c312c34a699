// What game objects share: the game-state record, the references and counters kept on
// the form, the components they draw, play and read from, and the form methods they
// call. The form (TForm1) is the one implementation; objects reach it through their
// engine (GameObject::Game), never through a global.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/image_list.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/sound_list.hpp"
#include "platform/sprite.hpp"
#include "world/game_events.hpp"
#include "world/game_state.hpp"

namespace zephyrion {

class GameWorld;
class Host;
class TPlayer;

// The root of the sprite tree, knowing the world its sprites live in.
class TGameEngine : public TSpriteEngine {
 public:
  TGameEngine(GameWorld& world, int32_t width, int32_t height)
      : TSpriteEngine(width, height), World(world) {}
  GameWorld& World;
};

class GameWorld {
 public:
  explicit GameWorld(Host& host);
  virtual ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  static GameWorld& Of(const TSprite& sprite) {
    return static_cast<TGameEngine*>(sprite.Engine())->World;
  }

  // Form methods the game objects call.
  virtual void Ending(uint8_t kind) = 0;  // the game is won
  virtual void UP() = 0;                  // extra lives by score, after a stage boss
  virtual void BGMSet(bool stage) = 0;    // stage music (true) or boss music (false)
  virtual void LastSet() = 0;             // the final battle begins
  // The stage script, above every object it spawns: the last step of the current ship's
  // every move, alive or exploding.
  virtual void StageScript(TPlayer& ship) = 0;

  int32_t Random(int32_t n) { return RandomSource.Random(n); }

  // Tells whoever watches the game what has just happened (see GameEvents for when each
  // call comes); the game's generator is locked while the listener hears it.
  template <class... Params, class... Args>
  void Tell(void (GameEvents::*event)(Params...), Args&&... args) {
    const RandomGenerator::DrawLock lock(RandomSource);
    (listener_->*event)(std::forward<Args>(args)...);
  }
  // The listener from now on; nullptr: nobody.
  void Listen(GameEvents* listener) { listener_ = listener ? listener : &nobody_; }

  // The width and height of the current ship; once the last ship is gone, those it had
  // when it was last moved.
  int32_t ShipWidth() const;
  int32_t ShipHeight() const;
  void RememberShipSize(int32_t width, int32_t height);

  GameState State;

  // The references the form keeps; each reads as empty once its sprite is freed.
  SpriteRef<TPlayer> PlayerRef;
  SpriteRef<TSprite> Boss2Ref, Boss3Ref, Boss4Ref, Boss5aRef, Boss6aRef;
  SpriteRef<TSprite> Boss4LRef, Boss4RRef;
  SpriteRef<TSprite> Enemy09Ref, Enemy10Ref;

  // The run of the program: never reset, never written to disk.
  WrappingInt32 HighScore{0};
  WrappingInt32 ConquerorCount{0};
  WrappingInt32 PerfectCount{0};
  WrappingInt32 ChallengerCount{0};
  bool TowerRelease = true;  // the tower shots rise straight up (not swinging)
  bool LoadFailed = false;

  TDXInput DXInput1;
  TDXSound DXSound;
  TDXImageList DXImageList1{"DXImageList1"};
  TDXImageList DXImageList2{"DXImageList2"};
  TDXImageList DXImageList3{"DXImageList3"};
  TDXImageList LastImageList{"LastImageList"};
  TDXImageList lasttr{"lasttr"};
  TDXImageList SystemImageList{"SystemImageList"};
  TDXWaveList DXWaveList;
  RandomGenerator RandomSource;
  // Last, so that every sprite is gone before the lists their images come from.
  TGameEngine DXSpriteEngine;

 private:
  GameEvents nobody_;
  GameEvents* listener_ = &nobody_;
  int32_t lastShipWidth_ = 0;
  int32_t lastShipHeight_ = 0;
};

// Calls visit(name, &GameWorld::Field, start) for the references and counters the form
// keeps beside the game state, as VisitGameState does for the record: titleset empties
// the references and sets TowerRelease again; the run's counters last. Traces, the
// simulator's `set` command, replay checksums and titleset read them through it.
template <class Visitor>
void VisitFormFields(Visitor&& visit) {
  visit("HighScore", &GameWorld::HighScore, kNotReset);
  visit("ConquerorCount", &GameWorld::ConquerorCount, kNotReset);
  visit("PerfectCount", &GameWorld::PerfectCount, kNotReset);
  visit("ChallengerCount", &GameWorld::ChallengerCount, kNotReset);
  visit("TowerRelease", &GameWorld::TowerRelease, true);
  visit("PlayerRef", &GameWorld::PlayerRef, nullptr);
  visit("Boss2Ref", &GameWorld::Boss2Ref, nullptr);
  visit("Boss3Ref", &GameWorld::Boss3Ref, nullptr);
  visit("Boss4Ref", &GameWorld::Boss4Ref, nullptr);
  visit("Boss5aRef", &GameWorld::Boss5aRef, nullptr);
  visit("Boss6aRef", &GameWorld::Boss6aRef, nullptr);
  visit("Boss4LRef", &GameWorld::Boss4LRef, nullptr);
  visit("Boss4RRef", &GameWorld::Boss4RRef, nullptr);
  visit("Enemy09Ref", &GameWorld::Enemy09Ref, nullptr);
  visit("Enemy10Ref", &GameWorld::Enemy10Ref, nullptr);
}

}  // namespace zephyrion

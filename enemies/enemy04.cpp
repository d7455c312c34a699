#include "enemies/enemy04.hpp"

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

constexpr double kHullY = 70;  // the second boss's bay row
constexpr double kPodY = 90;   // where the fourth boss's pods release them
// In the core phase of the final battle they pour out of the second last boss.
constexpr double kCoreX = 340;
constexpr double kCoreY = 115;

float Percent(int32_t value) {
  return static_cast<float>(value / 100.0);
}

}  // namespace

TEnemy04::TEnemy04(TSprite* parent) : TEnemyBase(parent) {
  GameWorld& game = Game();
  const GameState& s = State();
  UseImage(*this, game.DXImageList2.ImageAt(2));
  if (game.Boss2Ref.Names(parent)) {
    Y = kHullY;
    X = s.SpawnParam;
    DirX = Percent(game.Random(150) - 75);
  }
  if (game.Boss4LRef.Names(parent)) {
    Y = kPodY;
    X = parent->Width;  // out of the left pod's inner side
    DirX = Percent(game.Random(60));
  }
  if (game.Boss4RRef.Names(parent)) {
    Y = kPodY;
    DirX = Percent(game.Random(60) - 60);
  }
  SetZ(-1);
  DirY = static_cast<float>(game.Random(400) / 200.0);
  if (s.Stage == kShieldRoute) {
    // Out of the second last boss, wherever it is on the shield.
    if (game.Boss2Ref) {
      Y = game.Boss2Ref->AbsoluteY();
      X = game.Boss2Ref->AbsoluteX();
    }
    DirX = Percent(game.Random(150) - 75);
  }
  if (s.Stage == kOpenRoute) {
    X = kCoreX;
    Y = kCoreY;
    DirX = Percent(game.Random(112) - 98);
    DirY = static_cast<float>(game.Random(300) / 150.0);
  }
}

void TEnemy04::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  const GameState& s = State();
  Y += Travel(elapsedMs, DirY);
  X += Travel(elapsedMs, DirX);
  const double x = AbsoluteX();
  if (AbsoluteY() > s.ScreenHeight || x > s.ScreenWidth || x < -Width) Kill();
}

}  // namespace zephyrion

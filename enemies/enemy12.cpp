/*
 * Drives the runners and their splinters, which pass data through the shared game state. A runner
 * takes its edge from SpawnKind, and on every sixtieth tick writes its position and kind back
 * there for the splinter's constructor to read. OnCollide only counts hits; OnMove decides
 * afterwards whether the runner ends by leaving, by the bomb or by shots, and lowers LinkedAlive.
 */
#include "enemies/enemy12.hpp"

#include <array>

#include "enemies/playfield.hpp"
#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kFormationSize = 4;
constexpr int32_t kSplitEvery = 60;  // ticks between splinters
constexpr int32_t kHitsToDestroy = 8;
constexpr int32_t kDestroyScore = 170;

// A splinter of each kind: its speed factors and its picture.
struct SplinterKind {
  int32_t dirX, dirY;
  const char* image;
};
// Indexed by kind minus 1, so the order must match the runners' edges.
constexpr std::array<SplinterKind, kFormationSize> kSplinters = {{
    {2, 0, "Enemy12-4"},
    {0, 2, "Enemy12-1"},
    {-2, 0, "Enemy12-2"},
    {0, -2, "Enemy12-3"},
}};

void LowerLinkedAlive(GameState& s) {
  s.LinkedAlive = static_cast<int8_t>(s.LinkedAlive - 1);
}

}  // namespace

TEnemy12::TEnemy12(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(11));
  // Each runner sets the full count instead of adding one, so all four must be created before the
  // first is lost.
  s.LinkedAlive = kFormationSize;
  Kind = s.SpawnKind;
  // The runners across the top and the bottom are slowed so that all four need the same
  // time for their edge.
  const double acrossRate = static_cast<double>(s.ScreenWidth) / s.ScreenHeight;
  switch (Kind) {
    case 1:
      X = 0;
      Y = -Height;
      DirY = 1;
      break;
    case 2:
      X = s.ScreenWidth;
      Y = 0;
      // On a playfield of 640 by 480, for example, the rate is 1.33: 640 px at 0.08 px/ms and 480
      // px at 0.06 px/ms both take 8000 ms.
      DirX = static_cast<float>(-acrossRate);
      break;
    case 3:
      X = s.ScreenWidth - Width;
      Y = s.ScreenHeight;
      DirY = -1;
      break;
    case 4:
      X = -Width;
      Y = s.ScreenHeight - Height;
      DirX = static_cast<float>(acrossRate);
      break;
    default:
      break;
  }
  ++s.StageProgress;
}

void TEnemy12::OnMove(int32_t elapsedMs) {
  GameState& s = State();
  ++SplitTimer;
  Y += Travel(elapsedMs, DirY);
  X += Travel(elapsedMs, DirX);
  if (SplitTimer == kSplitEvery) DropSplinter();
  CheckHits();
  // The comparisons are strict because kinds 1 and 4 start exactly at -Height and -Width.
  if (Y < -Height || Y > s.ScreenHeight + Height || X < -Width || X > s.ScreenWidth + Width ||
      s.BombBlast) {
    // Leaving the playfield is no destruction: only the bomb is told.
    if (s.BombBlast) TellDestroyed(GameEvents::Cause::Bomb);
    LowerLinkedAlive(s);
    Kill();
  }
  if (HitCount >= kHitsToDestroy) {
    TellDestroyed(GameEvents::Cause::Shot);
    Kill();
    LowerLinkedAlive(s);
    s.Score += kDestroyScore;
  }
}

// All three values must be stored before Spawn, since the splinter's constructor reads them.
void TEnemy12::DropSplinter() {
  GameState& s = State();
  s.SplitX = AbsoluteX();
  s.SplitY = AbsoluteY();
  s.SpawnKind = Kind;
  Spawn<TEnemy12s>(Parent());
  SplitTimer = 0;
}

void TEnemy12::OnCollide(TSprite& other, bool&) {
  if (auto* shot = AsPlayerShot(other)) {
    ++HitCount;
    shot->Collidable = false;
  }
}

TEnemy12s::TEnemy12s(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  // Guards the table index; with another kind the splinter gets neither direction nor picture.
  if (s.SpawnKind >= 1 && s.SpawnKind <= kFormationSize) {
    const SplinterKind& kind = kSplinters[s.SpawnKind - 1];
    DirX = kind.dirX;
    DirY = kind.dirY;
    UseImage(*this, Game().DXImageList2.ImageNamed(kind.image));
  }
  X = s.SplitX;
  Y = s.SplitY;
  // Splinters count as progress too, so a formation can add more than four.
  ++s.StageProgress;
  SetZ(-1);
}

void TEnemy12s::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  Y += (DirY * elapsedMs) * kSpeedUnit;
  X += (DirX * elapsedMs) * kSpeedUnit;
  if (OutsidePlayfield(*this, X, Y, State())) Kill();
}

}  // namespace zephyrion

#include "enemies/edge_runner.hpp"

#include "enemies/enemy_shot.hpp"
#include "enemies/playfield.hpp"
#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kShotCycle = 60;      // ShotTimer wraps here
constexpr double kExitBelow = 50;       // how far below the bottom edge its top must be
constexpr int32_t kHitsToDestroy = 21;  // destroyed once more than 20 hits are counted
constexpr int32_t kBombHits = 30;
constexpr int32_t kDestroyScore = 200;

void LowerLinkedAlive(GameState& s) {
  s.LinkedAlive = static_cast<int8_t>(s.LinkedAlive - 1);
}

}  // namespace

TEdgeRunner::TEdgeRunner(TSprite* parent, const EdgeRunnerSide& side)
    : TEnemyBase(parent), side_(side) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(side.imageIndex));
  Y = -Height;
  X = side.rightEdge ? s.ScreenWidth - Width : 0;
  if (s.Stage != kBossFight) ++s.StageProgress;
  s.LinkedAlive = 2;
}

void TEdgeRunner::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  GameState& s = State();
  ++ShotTimer;
  Y += Travel(elapsedMs, 1);
  if (ShotTimer % side_.shotEvery == 0) Fire();
  if (ShotTimer == kShotCycle) ShotTimer = 0;
  if (AbsoluteY() > s.ScreenHeight + kExitBelow) {
    LowerLinkedAlive(s);
    Kill();
  }
  if (s.BombBlast) HitCount = kBombHits;
  if (HitCount >= kHitsToDestroy) {
    // Already dead when the bomb (told of in TEnemyBase) or the exit came first.
    TellDestroyed(GameEvents::Cause::Shot);
    LowerLinkedAlive(s);
    s.Score += kDestroyScore;
    Kill();
  }
}

// The bullet starts at the newest runner of this side. Once that runner is gone, the
// reference names no sprite and the bullet starts at this runner instead.
void TEdgeRunner::Fire() {
  TSprite* newest = (Game().*side_.reference).get();
  Spawn<TEnemyShot>(newest ? newest : this);
}

void TEdgeRunner::OnCollide(TSprite& other, bool&) {
  if (auto* shot = AsPlayerShot(other)) {
    ++HitCount;
    shot->Collidable = false;
  }
}

}  // namespace zephyrion

#include "enemies/enemy01.hpp"

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

constexpr double kRowY = 50;  // where the boss rows start

}  // namespace

TEnemy01::TEnemy01(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(0));
  SetZ(-1);
  Y = -Height;
  if (s.BossStage == 0) X = Game().Random(s.ScreenWidth - Width);
  if (s.BossStage == 1 || s.Stage == kShieldRoute) {
    Y = kRowY;
    X = s.SpawnParam;
  }
  // Aimed so that a dart starting at Y = -Height passes its corner through the gun point.
  Slope = SlopeTowards(s.PlayerGunX - AbsoluteX(), Height + s.PlayerGunY);
  if (s.BossStage == 0) ++s.StageProgress;
  // In the final battle the row starts level with the boss that releases it.
  if (s.BossStage == 7 && Game().Boss3Ref) Y = Game().Boss3Ref->AbsoluteY();
}

void TEnemy01::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  const GameState& s = State();
  X += Travel(elapsedMs, Slope);
  Y += Travel(elapsedMs, 1);
  const double x = AbsoluteX();
  // Off the playfield, or the first or second boss has arrived: the waves on screen vanish.
  const bool left = x < -Width || x > s.ScreenWidth || AbsoluteY() > s.ScreenHeight;
  if (left || (s.Stage == kBossFight && s.BossStage == 0)) Kill();
}

}  // namespace zephyrion

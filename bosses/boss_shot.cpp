#include "bosses/boss_shot.hpp"

#include <algorithm>
#include <array>

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

// Aimed shots leave the fifth boss's four muzzles (ShotVariant 1..4) on this row.
constexpr double kMuzzleRow = 307;
constexpr std::array<double, 4> kMuzzleX = {7, 35, 285, 310};
// The row the aim is judged against, and half the small shot's size.
constexpr double kAimRow = 304;
constexpr double kShotHalf = 6;
constexpr double kAimedSpeed = 1.5;  // down or up
constexpr double kMaxSideSpeed = 7;

constexpr float kDropSpeed = 3;
constexpr int32_t kCannonAboveBottom = 30;  // the sixth boss's cannon mouth

// The core's fan, by SpawnKind 1..7: up and to both sides.
struct Velocity {
  float vx, vy;
};
constexpr std::array<Velocity, 7> kBurstFan = {{
    {1.6f, -1.0f},
    {1.0f, -1.6f},
    {0.0f, -2.0f},
    {-1.0f, -1.6f},
    {-1.6f, -1.0f},
    {-2.0f, 0.0f},
    {2.0f, 0.0f},
}};

}  // namespace

// The kinds are tested in this order and a later one overwrites an earlier one; each
// firer meets exactly one of them.
TBossShot::TBossShot(TSprite* parent) : TEnemyBase(parent) {
  GameWorld& game = Game();
  UseImage(*this, game.DXImageList3.ImageNamed("BossShot"));
  SetZ(-1);
  if (game.Boss5aRef.Names(parent)) AimAtShip();
  if (game.Boss6aRef.Names(parent)) DropFromCannon(*parent);
  if (State().Stage == kShieldRoute) DropUnderLastBoss();
  if (State().FinalCore.Names(parent)) BurstFromCore(*parent);
}

// Heads for the ship's centre at a vertical speed of 1.5, the side speed limited to 7.
// Once the last ship is gone it aims with the size that ship had.
void TBossShot::AimAtShip() {
  const GameState& s = State();
  const double shipWidth = Game().ShipWidth();
  const double shipHeight = Game().ShipHeight();
  Y = kMuzzleRow;
  if (s.ShotVariant >= 1 && s.ShotVariant <= 4) X = kMuzzleX[s.ShotVariant - 1];
  VY = static_cast<float>(s.PlayerGunY >= kAimRow ? kAimedSpeed : -kAimedSpeed);
  const double dx = shipWidth / 2 + s.PlayerGunX - AbsoluteX() + kShotHalf;
  const double dy = shipHeight / 2 + s.PlayerGunY - AbsoluteY() + kShotHalf;
  // A ship whose centre is level with the muzzle gives the slope no value: the shot
  // then flies straight down. Limited before it is stored as a float, so that no steep
  // slope can overflow it.
  if (dy == 0) {
    VX = 0;
    VY = static_cast<float>(kAimedSpeed);
    return;
  }
  double vx = 0;
  if (s.PlayerGunY - kAimRow - shipHeight != 0) vx = dx / (dy / kAimedSpeed);
  VX = static_cast<float>(std::clamp(vx, -kMaxSideSpeed, kMaxSideSpeed));
  if (shipHeight / 2 + s.PlayerGunY < kAimRow) VX = -VX;
}

void TBossShot::DropFromCannon(const TSprite& boss) {
  UseHeavyImage();
  X = (boss.Width - Width) / 2.0;
  VY = kDropSpeed;
  Y = boss.Height - kCannonAboveBottom;
  SetZ(0);
}

// Its parent, the final battle's root, lies at the origin: the shot starts on the top
// edge, centred under the sixth last boss.
void TBossShot::DropUnderLastBoss() {
  UseHeavyImage();
  VY = kDropSpeed;
  SetZ(0);
  if (const TSprite* boss = Game().Boss6aRef.get()) {
    X = boss->AbsoluteX() + (boss->Width - Width) / 2.0;
  }
}

// The fan leaves the core's axis at the height of the bomb that fires it (SpawnParam).
// A kind outside the fan stands still.
void TBossShot::BurstFromCore(const TSprite& core) {
  const GameState& s = State();
  Y = s.SpawnParam;
  X = core.Height / 2.0;  // half its height, not its width
  SetZ(-1);
  VX = 0;
  VY = 0;
  if (s.SpawnKind >= 1 && s.SpawnKind <= 7) {
    VX = kBurstFan[s.SpawnKind - 1].vx;
    VY = kBurstFan[s.SpawnKind - 1].vy;
  }
}

void TBossShot::UseHeavyImage() {
  UseImage(*this, Game().DXImageList3.ImageNamed("BigShot"));
}

void TBossShot::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  const GameState& s = State();
  Y += Travel(elapsedMs, VY);
  X += Travel(elapsedMs, VX);
  const double x = AbsoluteX();
  const double y = AbsoluteY();
  if (x > s.ScreenWidth || x < -Width || y > s.ScreenHeight || y + Height < 0) Kill();
}

}  // namespace zephyrion

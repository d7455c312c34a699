#include "final/hazard_ray.hpp"

namespace zephyrion {
namespace {

constexpr double kFrameSpeed = 1.0 / 300;  // patterns per ms, looping

// Tstop aims before it moves to its start point, so its aim is taken from X = 0.
constexpr THazardRay::Profile kStopRay{"stop", 50, 50, false, false, ShipContact::Stop, 50};
constexpr THazardRay::Profile kBustRay{"Bust", 0, 200, true, false, ShipContact::Bust, 0};
constexpr THazardRay::Profile kReturnRay{"Return", 300, 50, false, true, ShipContact::Return, 0};

}  // namespace

THazardRay::THazardRay(TSprite* parent, const Profile& profile)
    : GameObject(parent), profile_(profile) {
  UseLoopingAnimation(*this, Game().LastImageList.ImageNamed(profile_.Image), kFrameSpeed);
  SetZ(-1);
  if (profile_.AimsFromStart) MoveToStart();
  SpeedY = Game().Random(2) + 1;
  AimAtGunPoint();
  if (!profile_.AimsFromStart) MoveToStart();
}

void THazardRay::MoveToStart() {
  X = profile_.StartX;
  Y = profile_.StandsOnStartY ? profile_.StartY - Height : profile_.StartY;
}

// Slanted so that a ray starting at this X with its top at -Height would pass through the
// gun point.
void THazardRay::AimAtGunPoint() {
  const GameState& s = State();
  const double drop = Height + s.PlayerGunY;
  SpeedX = drop == 0 ? 0.0F : static_cast<float>((s.PlayerGunX - AbsoluteX()) / (drop / SpeedY));
}

void THazardRay::OnMove(int32_t elapsedMs) {
  TImageSprite::OnMove(elapsedMs);
  Y += elapsedMs * SpeedY * 0.06;
  X += elapsedMs * static_cast<double>(SpeedX) * 0.06;
  if (OutsidePlayfield()) Kill();
  CheckHits();
  if (State().BombBlast) Kill();
}

bool THazardRay::OutsidePlayfield() const {
  const GameState& s = State();
  const double x = AbsoluteX(), y = AbsoluteY();
  return x > s.ScreenWidth || x < -Width || y > s.ScreenHeight - Height || y < 0;
}

Tstop::Tstop(TSprite* parent) : THazardRay(parent, kStopRay) {}
TBust::TBust(TSprite* parent) : THazardRay(parent, kBustRay) {}
TReturn::TReturn(TSprite* parent) : THazardRay(parent, kReturnRay) {}

}  // namespace zephyrion

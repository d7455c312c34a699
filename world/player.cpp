/*
 * Drives the ship tick by tick from OnMove: timers, steering, clamping, fade-in, bomb and fire
 * while it lives, only the explosion once Dying is set. OnCollide moves nothing itself; it sets
 * Dying, Speed, the timers and the picture, which later steps act on.
 */
#include "world/player.hpp"

#include <cmath>

#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kNormalSpeed = 4;
constexpr int32_t kStopTicks = 30;
constexpr int32_t kReturnTicks = 20;
constexpr int32_t kBustTicks = 30;
constexpr int32_t kRefireTicks = 13;
constexpr double kExplosionSpeed = 0.05;  // patterns per ms

}  // namespace

TPlayer::TPlayer(TSprite* parent) : GameObject(parent), Input(&Game().DXInput1) {
  const TPictureCollectionItem& ship = Game().DXImageList1.ImageAt(0);
  Image = &ship;
  X = std::trunc((State().ScreenWidth - ship.ItemWidth()) / 2.0);  // centred, whole pixels
  Y = State().ScreenHeight - ship.ItemHeight() - 200;
  Width = ship.ItemWidth();
  Height = ship.ItemHeight();
  SetZ(1);
  Alpha = 0;
  Collidable = false;  // cannot be hit until it has faded in
  State().BombReady = true;
}

void TPlayer::OnMove(int32_t elapsedMs) {
  if (!Dying) {
    CountDownEffects();
    Steer(elapsedMs);
    KeepInsidePlayfield();
    FadeIn();
    HandleBomb();
    HandleFire();
  } else {
    Explode(elapsedMs);
  }
  // Comes after HandleFire, so a shot fired in this tick started from the point published a tick
  // earlier.
  PublishGunPoint();
  CheckHits();
  Game().RememberShipSize(Width, Height);
  Game().StageScript(*this);
}

// The timers run independently but share Image, and two of them Speed: whichever ends first
// restores the normal value even while another still counts.
void TPlayer::CountDownEffects() {
  const TDXImageList& images = Game().DXImageList1;
  if (ReturnTimer > 0 && --ReturnTimer == 0) {
    Speed = kNormalSpeed;
    Image = &images.ImageNamed("Player");
  }
  if (BustTimer > 0 && --BustTimer == 0) {
    Speed = kNormalSpeed;
    Image = &images.ImageNamed("Player");
  }
  if (ShotBlockTimer > 0 && --ShotBlockTimer == 0) Image = &images.ImageNamed("Player");
}

void TPlayer::Steer(int32_t ms) {
  const InputStates& held = Input->States;
  const bool slow = held.Has(kFireButton);
  const JoystickPosition joy = Input->Joystick;
  // A deflected stick wins over the keys. Deflection 1000 at Speed 4 for 16 ms moves 1000 / 4000 *
  // 16 * 4 = 16 pixels, or 8 with fire held.
  if (joy.x != 0 || joy.y != 0) {
    const double factor = slow ? 0.5 : 1.0;
    X += joy.x / 4000.0 * ms * Speed * factor;
    Y += joy.y / 4000.0 * ms * Speed * factor;
    return;
  }
  // The product Speed x ms is taken as an integer before it is scaled.
  const double step = slow ? Speed / 2.0 * ms * 0.06 : static_cast<int32_t>(Speed * ms) * 0.06;
  // At Speed 4 and 16 ms the step is 64 * 0.06 = 3.84 pixels, or 1.92 with fire held. A negative
  // Speed makes it negative, which reverses all four keys.
  if (held.Has(InputState::Up)) Y -= step;
  if (held.Has(InputState::Down)) Y += step;
  if (held.Has(InputState::Right)) X += step;
  if (held.Has(InputState::Left)) X -= step;
}

void TPlayer::KeepInsidePlayfield() {
  const GameState& s = State();
  if (X < 0) X = 0;
  if (X + Width > s.ScreenWidth) X = s.ScreenWidth - Width;
  if (Y < 0) Y = 0;
  if (Y + Height > s.ScreenHeight) Y = s.ScreenHeight - Height;
}

void TPlayer::FadeIn() {
  // Alpha climbs from 0 by 2, reaches 254 on tick 127 and becomes 255 on tick 128. An odd start
  // value would skip 254 and leave the ship uncollidable.
  if (Alpha == 254) {
    Alpha = 255;
    Collidable = true;
  }
  if (Alpha < 254) Alpha += 2;
}

void TPlayer::HandleBomb() {
  GameState& s = State();
  // Clearing first ends the previous tick's blast; comparing with BombHeldBefore makes a held
  // button count once.
  s.BombBlast = false;
  BombHeld = Input->States.Has(kBombButton);
  if (BombHeld && !BombHeldBefore && s.BombReady) {
    s.BombBlast = true;
    s.BombReady = false;
    Game().Tell(&GameEvents::BombSetOff, *this);
  }
  BombHeldBefore = BombHeld;
}

void TPlayer::HandleFire() {
  FireHeld = Input->States.Has(kFireButton);
  if (FireHeld && !FireHeldBefore) {
    FireCounter = 0;
    Fire();
  }
  // The press itself is not counted: after a shot on tick 0 the next come on ticks 13 and 26. A
  // release freezes the count.
  if (FireHeld && FireHeldBefore) ++FireCounter;
  if (FireCounter == kRefireTicks) {
    FireCounter = 0;
    Fire();
  }
  FireHeldBefore = FireHeld;
}

// A blocked shot is skipped; the count goes on.
void TPlayer::Fire() {
  if (ShotBlockTimer <= 0) Game().Tell(&GameEvents::ShipFired, *Spawn<TPlayerShot>(Parent()));
}

void TPlayer::Explode(int32_t elapsedMs) {
  TImageSprite::OnMove(elapsedMs);
  if (FramePos != 15) return;
  Kill();
  GameState& s = State();
  ++s.MissCount;
  --s.Lives;
  // Lives going from 1 to 0 still brings a new ship; from 0 to -1 it brings none and starts the
  // countdown.
  if (s.Lives >= 0) Game().PlayerRef = Spawn<TPlayer>(&Game().DXSpriteEngine);
  if (s.Lives == -1) s.GameOverTimer = 600;
}

void TPlayer::PublishGunPoint() {
  const TPictureCollectionItem& shot = Game().DXImageList1.ImageAt(1);
  State().PlayerGunX = AbsoluteX() + Width / 2.0 - shot.ItemWidth() / 2.0;
  State().PlayerGunY = AbsoluteY() - shot.ItemHeight();
}

void TPlayer::OnCollide(TSprite& other, bool&) {
  const TDXImageList& images = Game().DXImageList1;
  switch (ContactOf(other)) {
    case ShipContact::Lethal: {
      Dying = true;
      const TPictureCollectionItem& explosion = images.ImageNamed("Bom");
      Image = &explosion;
      Width = explosion.PatternWidth();
      Height = explosion.PatternHeight();
      FrameCount = explosion.PatternCount();
      FrameLoop = false;
      FrameSpeed = kExplosionSpeed;
      Collidable = false;
      Game().DXSound.PlaySound(Game().DXWaveList.SoundNamed("Playerbom"));
      Game().Tell(&GameEvents::ShipLost, *this);
      break;
    }
    case ShipContact::Stop:
      Image = &images.ImageNamed("Stop");
      ShotBlockTimer = kStopTicks;
      break;
    case ShipContact::Return:
      ReturnTimer = kReturnTicks;
      Speed = -kNormalSpeed;
      Image = &images.ImageNamed("Return");
      break;
    case ShipContact::Bust:
      BustTimer = kBustTicks;
      Speed = 2 * kNormalSpeed;
      Image = &images.ImageNamed("Bust");
      break;
    case ShipContact::Harmless:
      break;
  }
}

}  // namespace zephyrion

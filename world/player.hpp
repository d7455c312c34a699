// The ship the player steers. It fades in, moves by keys or joystick inside the
// playfield, fires on a press and every 13 ticks while fire is held, sets off its one
// bomb, reacts to the hazards of the final battle, and explodes when anything else
// touches it; then it puts a new ship in its place or starts the game-over countdown.
// Every tick it publishes the gun point and, last, runs the stage script.
#pragma once

#include <cstdint>

#include "platform/input.hpp"
#include "world/game_object.hpp"

namespace zephyrion {

class TPlayer : public GameObject<TImageSpriteEx> {
 public:
  static constexpr SpriteKind kClassKind{10};
  explicit TPlayer(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;

  TDXInput* Input;
  int32_t FireCounter = 0;
  int32_t SpawnTimer = 0;  // the stage script's tick counter
  int32_t ShotBlockTimer = 0;
  int32_t ReturnTimer = 0;
  int32_t BustTimer = 0;
  int32_t Speed = 4;  // 4 normally, -4 with reversed controls, 8 at double speed
  bool FireHeld = false;
  bool FireHeldBefore = false;
  bool BombHeld = false;
  bool BombHeldBefore = false;
  bool Dying = false;

 private:
  void CountDownEffects();
  void Steer(int32_t elapsedMs);
  void KeepInsidePlayfield();
  void FadeIn();
  void HandleBomb();
  void HandleFire();
  void Explode(int32_t elapsedMs);
  void PublishGunPoint();
  void Fire();
};

}  // namespace zephyrion

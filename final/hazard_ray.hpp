// The rays of the last bosses in the open route. Each is aimed at the ship's gun point and
// falls slanted through the playfield; it does not destroy the ship it passes through but
// hinders it in every tick of contact: "stop" jams its gun, "Bust" doubles its speed,
// "Return" reverses its controls. A player shot, a bomb or the playfield's edge ends it.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class THazardRay : public GameObject<TImageSprite> {
 public:
  // What tells one ray from another.
  struct Profile {
    const char* Image;
    double StartX;
    double StartY;
    bool StandsOnStartY;  // the start Y is where its bottom edge is, not its top
    bool AimsFromStart;   // it is at its start point when it aims; else it aims from X = 0
    ShipContact Effect;   // what it does to the ship
    int32_t Score;        // for the player shot that destroys it
  };

  void OnMove(int32_t elapsedMs) override;
  ShipContact ContactWithShip() const override { return profile_.Effect; }
  int32_t ShotScore() const override { return profile_.Score; }

  int32_t SpeedY;  // 1 or 2
  float SpeedX;    // slant towards the gun point

 protected:
  THazardRay(TSprite* parent, const Profile& profile);

 private:
  void MoveToStart();
  void AimAtGunPoint();
  bool OutsidePlayfield() const;

  Profile profile_;
};

// Fired by the third last boss: the ship cannot fire for a while.
class Tstop : public THazardRay {
 public:
  static constexpr SpriteKind kClassKind{331};
  explicit Tstop(TSprite* parent);
};

// Fired by the fifth last boss: the ship moves at double speed for a while.
class TBust : public THazardRay {
 public:
  static constexpr SpriteKind kClassKind{332};
  explicit TBust(TSprite* parent);
};

// Fired by the sixth last boss: the ship's controls are reversed for a while.
class TReturn : public THazardRay {
 public:
  static constexpr SpriteKind kClassKind{333};
  explicit TReturn(TSprite* parent);
};

}  // namespace zephyrion

// What every last boss does. On the shield a boss rides one of its six slots, and every
// 750 ticks all six jump two slots along the ring; a boss attacks every period of its own
// while its slot allows, and twice as often when it is the last one left on the shield.
// On the open route it stands at a fixed point and follows its own timeline instead.
// Player shots cost it one hit point, a bomb five; below zero it dies for 1500 points, and
// on the shield its death lowers the count of odd or even bosses left.
#pragma once

#include <cstdint>

#include "final/last_base.hpp"
#include "world/game_object.hpp"

namespace zephyrion {

class TLastBoss : public GameObject<TImageSprite> {
 public:
  // The slots from which a boss fires its shield attack.
  enum class FiringSlots { Never, AllButTop, BottomOnly };

  // What tells one last boss from another.
  struct Profile {
    int Number;               // 1..6: its picture "BossN", its first slot, odd or even
    int32_t ShieldHitPoints;  // on the shield
    int32_t OpenHitPoints;    // on the open route
    int32_t AttackPeriod;     // ticks of its shield attack's period
    FiringSlots Firing;
  };

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TLastBoss;  // touched by nothing but the ship's shots

  int32_t Timer = 0;
  int32_t HitPoints;
  int32_t Slot;  // 1 bottom, 2 and 3 right, 4 top, 5 and 6 left

 protected:
  TLastBoss(TSprite* parent, const Profile& profile);

  // The shield route of the final battle, not the open route.
  bool OnShield() const;
  virtual void ShieldAttack() {}
  virtual void OpenAttack() {}
  // Called right after the boss is killed.
  virtual void OnKilled() {}

  // The open route's rays: one every 100 ticks.
  template <class Ray>
  void FireRayOnCadence() {
    if (Timer != kRayCadence) return;
    Spawn<Ray>(&LastBaseOf(State()));
    Timer = 0;
  }

 private:
  static constexpr int32_t kRayCadence = 100;

  bool SlotFires() const;
  bool AttackDue() const;
  void TurnWithShield();
  void MoveToSlot();
  void Die();

  Profile profile_;
};

}  // namespace zephyrion

// What every stage boss except the splitting swarm shares: an entering boss glides in
// from above the top edge one pixel per tick and only then starts its attack cycle,
// counted in ticks. Each player shot that touches it costs one hit point and is stopped,
// every tick of a bomb costs a fixed amount, and the boss falls once its hit points are
// below zero. Each boss adds its look, its timeline and, in its profile, what its fall
// brings.
#pragma once

#include <cstdint>

#include "bosses/fight_end.hpp"
#include "world/game_object.hpp"

namespace zephyrion {

class TBossPattern : public GameObject<TImageSprite> {
 public:
  // What tells one pattern boss from another.
  struct Profile {
    int32_t HitPoints;
    int32_t BombDamage;  // per tick of a bomb
    int32_t Award;       // points for its fall
    FightEnd End = {};   // for a boss whose fall ends the fight
  };

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TBossPattern;  // touched by nothing but the ship's shots

  int32_t Tick = 0;  // ticks of the current attack cycle
  int32_t HitPoints = 0;

 protected:
  TBossPattern(TSprite* parent, const Profile& profile);

  // Places the boss centred just above the top edge, from where it glides in.
  void EnterFromAbove();
  // Movement of its own, before the attack step.
  virtual void Move(int32_t /*elapsedMs*/) {}
  // The timeline: what happens at the value Tick has just been counted up to.
  virtual void Attack() = 0;
  // The fall: by default it ends the fight as the profile says. A boss whose fall does not
  // end the fight overrides it.
  virtual void Die();
  // Called in a fall that ends the fight, before the next stage is set.
  virtual void OnFall() {}

  // The fall of a first phase: its award, then its second phase takes over under the
  // same parent and reference, and moves from the next tick on.
  template <class Next>
  void HandOver(SpriteRef<TSprite>& reference) {
    Game().Tell(&GameEvents::BossFell, *this);
    State().Score += profile_.Award;
    reference = Spawn<Next>(Parent());
    Kill();
  }

  int32_t Award() const { return profile_.Award; }

 private:
  Profile profile_;
  bool entering_ = false;
};

}  // namespace zephyrion

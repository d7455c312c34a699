// What every stage boss except the splitting swarm shares: an entering boss glides in
// from above the top edge one pixel per tick and only then starts its attack cycle,
// counted in ticks. Each player shot that touches it costs one hit point and is stopped,
// every tick of a bomb costs a fixed amount, and the boss falls once its hit points are
// below zero. Each boss adds its look, its timeline and what its fall brings.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TBossPattern : public GameObject<TImageSprite> {
 public:
  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;

  int32_t Tick = 0;  // ticks of the current attack cycle
  int32_t HitPoints = 0;

 protected:
  TBossPattern(TSprite* parent, int32_t hitPoints, int32_t bombDamage);

  // Places the boss centred just above the top edge, from where it glides in.
  void EnterFromAbove();
  // Movement of its own, before the attack step.
  virtual void Move(int32_t /*elapsedMs*/) {}
  // The timeline: what happens at the value Tick has just been counted up to.
  virtual void Attack() = 0;
  virtual void Die() = 0;

 private:
  int32_t bombDamage_;
  bool entering_ = false;
};

}  // namespace zephyrion

/*
 * Runs the life the last bosses share, while derived classes fill in the attacks through virtual
 * hooks. Each tick advances the timer, attacks, turns the boss to its next slot if due, then tests
 * for hits and settles the damage. On the shield the timer restarts at each turn; on the open
 * route any restart is left to OpenAttack.
 */
#include "final/last_boss.hpp"

#include <string>

#include "final/spent_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kTurnTicks = 750;  // ticks between the shield's turns
constexpr int32_t kSlots = 6;
constexpr int32_t kTopSlot = 4;
constexpr int32_t kBottomSlot = 1;
constexpr double kSideSlotInset = 65;  // the side slots' distance from the top and bottom
constexpr int32_t kBombDamage = 5;
constexpr int32_t kDeathScore = 1500;

}  // namespace

TLastBoss::TLastBoss(TSprite* parent, const Profile& profile)
    : GameObject(parent), Slot(profile.Number), profile_(profile) {
  // The picture comes first because it sets the size by which MoveToSlot centres the boss.
  UseImage(*this, Game().LastImageList.ImageNamed("Boss" + std::to_string(profile_.Number)));
  HitPoints = OnShield() ? profile_.ShieldHitPoints : profile_.OpenHitPoints;
  if (OnShield()) MoveToSlot();
}

bool TLastBoss::OnShield() const {
  return State().Stage == kShieldRoute;
}

void TLastBoss::OnMove(int32_t) {
  ++Timer;
  if (OnShield()) {
    // The attack precedes the turn, so at tick 750 a period of 150 still fires from the old slot.
    if (AttackDue()) ShieldAttack();
    if (Timer == kTurnTicks) TurnWithShield();
  } else {
    OpenAttack();
  }
  CheckHits();
  if (State().BombBlast) HitPoints -= kBombDamage;
  // Zero is still alive: 25 hit points take 26 shots.
  if (HitPoints < 0) Die();
}

bool TLastBoss::SlotFires() const {
  switch (profile_.Firing) {
    case FiringSlots::AllButTop:
      return Slot != kTopSlot;
    case FiringSlots::BottomOnly:
      return Slot == kBottomSlot;
    case FiringSlots::Never:
      break;
  }
  return false;
}

bool TLastBoss::AttackDue() const {
  // Tested first because a boss that never fires may have period 0, which the remainder below
  // cannot take.
  if (!SlotFires()) return false;
  const int32_t period = profile_.AttackPeriod;
  const bool aloneOnShield = Parent()->Count() == 1;
  // With period 100 the last boss left fires at ticks 50, 100, 150 and so on.
  return Timer % period == 0 || (Timer % period == period / 2 && aloneOnShield);
}

// Odd bosses ride the slots 1, 3, 5, even ones 2, 4, 6.
void TLastBoss::TurnWithShield() {
  Timer = 0;
  Slot += 2;
  // Slot 5 becomes 7 and wraps to 1, slot 6 becomes 8 and wraps to 2.
  if (Slot > kSlots) Slot -= kSlots;
  MoveToSlot();
}

// The slots are the corners of the shield; a boss sits centred on its corner.
void TLastBoss::MoveToSlot() {
  const double tw = Parent()->Width, th = Parent()->Height;
  const double w = Width, h = Height;
  switch (Slot) {
    case 1:  // bottom centre; it sinks by half its width, not its height
      X = (tw - w) / 2;
      Y = th - w / 2;
      break;
    case 2:
      X = tw - w / 2;
      Y = th - h / 2 - kSideSlotInset;
      break;
    case 3:
      X = tw - w / 2;
      Y = kSideSlotInset - h / 2;
      break;
    case 4:
      X = (tw - w) / 2;
      Y = -h / 2;
      break;
    case 5:
      X = -w / 2;
      Y = kSideSlotInset - h / 2;
      break;
    case 6:
      X = -w / 2;
      Y = th - h / 2 - kSideSlotInset;
      break;
  }
}

void TLastBoss::Die() {
  Game().Tell(&GameEvents::BossFell, *this);
  Kill();
  OnKilled();
  GameState& s = State();
  s.Score += kDeathScore;
  Game().DXSound.PlaySound(Game().DXWaveList.SoundNamed("BossBom"));
  if (!OnShield()) return;
  int8_t& left = profile_.Number % 2 == 1 ? s.OddBossesLeft : s.EvenBossesLeft;
  --left;
}

void TLastBoss::OnCollide(TSprite& other, bool&) {
  if (TakePlayerShot(*this, other)) --HitPoints;
}

}  // namespace zephyrion

#include "app/presentation/boss_gauge.hpp"

#include <algorithm>
#include <optional>

#include "bosses/boss1.hpp"
#include "bosses/boss_pattern.hpp"
#include "final/final.hpp"
#include "final/last_center.hpp"
#include "final/last_dark.hpp"
#include "world/game_world.hpp"

namespace zephyrion::look {
namespace {

constexpr int32_t kSwarmHits = 19;  // hits that take the swarm's last cell
constexpr int32_t kLeft = 60, kRight = 332, kTop = 20, kHeight = 4;
constexpr double kTrailPerMs = 0.0006;  // of the bar
constexpr double kFadePerMs = 1 / 400.0;

// The hit points of a boss the bar can show.
std::optional<int32_t> HitPointsOf(const TSprite& boss, const GameState& s) {
  if (const auto* pattern = dynamic_cast<const TBossPattern*>(&boss)) return pattern->HitPoints;
  if (dynamic_cast<const TBoss1*>(&boss)) return kSwarmHits - s.Boss1HitCount;
  if (const auto* dark = dynamic_cast<const TLastDark*>(&boss)) return dark->HitPoints;
  if (const auto* center = dynamic_cast<const TLastCenter*>(&boss)) return center->HitPoints;
  if (const auto* last = dynamic_cast<const TFinal*>(&boss)) return last->HitPoints;
  return std::nullopt;
}

}  // namespace

void BossGauge::FightBegan(const TSprite& boss) {
  swarm_ = dynamic_cast<const TBoss1*>(&boss) != nullptr;
  Watch(&boss);
  fighting_ = true;
  shown_ = trail_ = 1;
}

void BossGauge::Clear() {
  Watch(nullptr);
  fighting_ = false;
  swarm_ = false;
  opacity_ = 0;
}

void BossGauge::Watch(const TSprite* boss) {
  boss_ = boss;
  full_ = 0;  // taken when it is first read
}

// A boss that hands over to its second phase leaves the form's reference to it; the
// final battle's core is the game's own reference, changing as the battle goes on.
bool BossGauge::Follow(const GameWorld& game) {
  const GameState& s = game.State;
  if (InFinalBattle(s.Stage)) {
    const TSprite* core = s.FinalCore.get();
    if (core != boss_.get()) Watch(core);
    swarm_ = false;
    return core != nullptr;
  }
  if (s.Stage != kBossFight) fighting_ = false;
  if (!fighting_ || swarm_ || boss_) return fighting_;
  for (const SpriteRef<TSprite>* ref : {&game.Boss5aRef, &game.Boss6aRef}) {
    if (dynamic_cast<const TBossPattern*>(ref->get())) Watch(ref->get());
  }
  return true;
}

void BossGauge::Advance(const GameWorld& game, int32_t elapsedMs) {
  const double ms = std::clamp(elapsedMs, 0, 100);
  const bool on = Follow(game);
  std::optional<int32_t> left;
  if (swarm_) left = kSwarmHits - game.State.Boss1HitCount;
  if (!swarm_ && boss_) left = HitPointsOf(*boss_.get(), game.State);
  if (left) {
    full_ = std::max(full_, *left);
    shown_ = full_ > 0 ? std::clamp(static_cast<double>(*left) / full_, 0.0, 1.0) : 0;
  } else if (!on) {
    shown_ = 0;
  }
  trail_ = std::max(shown_, trail_ - kTrailPerMs * ms);
  opacity_ = std::clamp(opacity_ + (on ? kFadePerMs : -kFadePerMs) * ms, 0.0, 1.0);
}

void BossGauge::Draw(Canvas canvas) const {
  if (opacity_ <= 0) return;
  const int fade = static_cast<int>(256 * opacity_);
  const int32_t width = kRight - kLeft;
  const auto filled = static_cast<int32_t>(width * shown_);
  const auto trailing = static_cast<int32_t>(width * trail_);
  Cover(canvas, kLeft - 1, kTop - 1, kRight + 1, kTop + kHeight + 1, {0, 0, 0}, fade * 3 / 4);
  Cover(canvas, kLeft, kTop, kRight, kTop + kHeight, {60, 8, 16}, fade * 3 / 4);
  Cover(canvas, kLeft + filled, kTop, kLeft + trailing, kTop + kHeight, {255, 240, 230}, fade);
  // Red when it is nearly gone, amber between, gold while it is whole.
  const Rgb bar =
      shown_ > 0.5 ? Mixed({255, 150, 40}, {255, 220, 90}, static_cast<int>(512 * (shown_ - 0.5)))
                   : Mixed({230, 30, 40}, {255, 150, 40}, static_cast<int>(512 * shown_));
  Cover(canvas, kLeft, kTop, kLeft + filled, kTop + kHeight, bar, fade);
  Cover(canvas, kLeft, kTop, kLeft + filled, kTop + 1, Mixed(bar, {255, 255, 255}, 140), fade);
}

}  // namespace zephyrion::look

// The enhanced look's feedback, each caught a few ticks after the event it answers: an
// enemy's burst, the bomb's shockwave over a busy stage, the WARNING that opens a fight,
// a boss burning down, the ship's loss, the stage banner fading into the sky.
#include <stdexcept>
#include <string>

#include "bosses/boss3.hpp"
#include "enemies/enemy01.hpp"
#include "tools/assetgen/screenshots/player.hpp"
#include "tools/assetgen/screenshots/scenes.hpp"

namespace zephyrion::screenshots {
namespace {

// A dart dropped straight into the stream of shots bursts.
void Burst(const SceneRun& run) {
  Player p(run);
  p.Start(0);
  p.FlyTo(196, 400, true);
  p.Play(kBannerFadedTicks);
  auto* dart = Spawn<TEnemy01>(&p.Engine());
  dart->X = p.Ship()->X + 4;
  dart->Y = 140;
  dart->Slope = 0;
  const SpriteRef<TEnemy01> watched = dart;
  p.PlayUntil([&] { return !watched; }, "the dart's burst", 200);
  p.Play(4);
  p.Save(run.Png("feedback-burst"));
}

// The last stage in full flow, then the bomb.
void Bomb(const SceneRun& run) {
  Player p(run);
  p.Start(6);
  p.Patrol();
  p.Play(400);
  p.Bomb();
  p.Play(7);
  p.Save(run.Png("feedback-bomb"));
}

void Warning(const SceneRun& run) {
  Player p(run);
  p.Start(0);
  p.Patrol();
  p.Play(kBannerFadedTicks);
  p.State().StageProgress = kBossWindow[1];
  p.Play(24);
  p.Save(run.Png("feedback-warning"));
}

// The battleship shot down after a long fight: its hull burns from end to end.
void BossFall(const SceneRun& run) {
  Player p(run);
  p.Start(0);
  p.Patrol();
  p.State().StageProgress = kBossWindow[2];
  p.Play(460);
  auto* boss = p.One<TBoss3>();
  if (boss == nullptr) throw std::runtime_error("the third boss is not there");
  boss->HitPoints = -1;
  p.Play(24);
  p.Save(run.Png("feedback-boss-fall"));
}

// The stage banner halfway through its fade, over the second stage's sky.
void Banner(const SceneRun& run) {
  Player p(run);
  p.Start(1);
  p.Play(64);
  p.Save(run.Png("feedback-banner"));
}

void ShipLost(const SceneRun& run) {
  Player p(run);
  p.Start(0);
  p.Patrol();
  p.Play(400);
  p.Guard(false);
  TPlayer* ship = p.Ship();
  auto* dart = Spawn<TEnemy01>(&p.Engine());
  dart->X = ship->X + 4;
  dart->Y = ship->Y + 4;
  dart->Slope = 0;
  p.PlayUntil([&] { return ship->Dying; }, "the ship's loss", 10);
  p.Play(8);
  p.Save(run.Png("feedback-ship-lost"));
}

}  // namespace

const std::vector<Scene>& FeedbackScenes() {
  static const std::vector<Scene> scenes = {
      {"burst", Burst},        {"bomb", Bomb},          {"warning", Warning},
      {"boss-fall", BossFall}, {"ship-lost", ShipLost}, {"banner", Banner},
  };
  return scenes;
}

}  // namespace zephyrion::screenshots

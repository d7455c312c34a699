#include "tools/bench/scenes.hpp"

#include <functional>
#include <random>
#include <stdexcept>

#include "app/main_form.hpp"
#include "bosses/boss_shot.hpp"
#include "final/final.hpp"
#include "final/last1tr.hpp"
#include "final/last_center.hpp"
#include "final/wind.hpp"
#include "platform/sprite.hpp"
#include "stages/boss_triggers.hpp"
#include "world/player.hpp"
#include "world/player_shot.hpp"

namespace zephyrion::bench {
namespace {

constexpr int32_t kFortressWindow = 240;  // StageProgress that brings in the fifth boss
constexpr int32_t kBusyProgress = 350;
constexpr int8_t kOpenRouteMisses = kShieldRouteMisses - 1;  // the most that keep it open
constexpr int kSetUpLimit = 5000;  // ticks any scene may take to come about
// The last core's winds: one every 20 ticks; 1200 ticks in, the first turn has shrunk
// the youngest of them away while new ones grow, and the second star shower falls.
constexpr int kLastCoreTicks = 1200;
constexpr int kVolleyTicks = 400;  // the entrance, then four volleys of the fortress
constexpr int kShieldTicks = 300;  // the six bosses on the shield start their attacks
constexpr int kSettleTicks = 130;  // the stage banner has faded

// Drives one game on the headless host the way the scenario tests do.
class Player {
 public:
  Player(const std::filesystem::path& dataDir, Look look)
      : sim_(std::make_unique<Simulation>(
            SimulationOptions{.dataDir = dataDir, .seed = 1, .look = look})) {
    if (sim_->Form().LoadFailed) throw std::runtime_error("the game's files are not in Data");
  }

  TForm1& Form() { return sim_->Form(); }
  GameState& State() { return sim_->Form().State; }
  TSpriteEngine& Engine() { return sim_->Form().DXSpriteEngine; }
  TPlayer* Ship() { return Form().PlayerRef.get(); }

  void Tick(int count = 1, InputStates held = {}) {
    for (int i = 0; i < count; ++i) {
      sim_->Step({.held = held});
      sim_->Host().TakeEvents();
    }
  }
  // The title, then a game: from the first stage (0) or from a stage-select key.
  void Start(int stageKey) {
    Tick();
    InputStates key;
    key.Set(stageKey == 0 ? kFireButton : FunctionKeyButton(stageKey));
    Tick(1, key);
    if (stageKey == 0) Tick();
    if (!State().Playing) throw std::runtime_error("no game started");
  }
  // The ship stays in the scene: opaque, its fade-in over, never hit.
  void ShieldShip() {
    if (TPlayer* ship = Ship()) {
      ship->Alpha = 255;
      ship->Collidable = false;
    }
  }
  // Ticks with the ship shielded until done() holds.
  void PlayUntil(const std::function<bool()>& done, const char* what, InputStates held = {}) {
    for (int i = 0; i < kSetUpLimit && !done(); ++i) {
      ShieldShip();
      Tick(1, held);
    }
    if (!done()) throw std::runtime_error(std::string("the game never came to ") + what);
  }
  void Play(int ticks, InputStates held = {}) {
    for (int i = 0; i < ticks; ++i) {
      ShieldShip();
      Tick(1, held);
    }
  }
  template <class T>
  int CountOf() {
    int found = 0;
    auto walk = [&](auto& self, const TSprite& s) -> void {
      for (int i = 0; i < s.Count(); ++i) {
        if (dynamic_cast<const T*>(s.Child(i))) ++found;
        self(self, *s.Child(i));
      }
    };
    walk(walk, Engine());
    return found;
  }

  Scene Finish(InputStates held = {}) { return {std::move(sim_), held}; }

 private:
  std::unique_ptr<Simulation> sim_;
};

InputStates Fire() {
  InputStates held;
  held.Set(kFireButton);
  return held;
}

Scene Title(Player& p) {
  p.Tick();
  return p.Finish();
}

// The last stage, full of waves, with the ship firing all the time.
Scene BusyStage(Player& p) {
  p.Start(6);
  p.PlayUntil([&] { return p.State().StageProgress > kBusyProgress; }, "StageProgress 350", Fire());
  return p.Finish(Fire());
}

// The fifth boss's fortress, its volleys flying at a ship that holds still.
Scene FortressVolleys(Player& p) {
  p.Start(0);
  p.Ship()->Movable = false;  // a ship that does not move runs no stage script
  p.State().StageProgress = kFortressWindow;
  RunBossTriggers(*p.Ship());
  if (!p.Form().Boss5aRef) throw std::runtime_error("the fifth boss did not come");
  p.Play(kVolleyTicks);
  return p.Finish();
}

// F7, then on into the final battle by its trigger, with that many ships lost.
void ReachFinalBattle(Player& p, int8_t missCount) {
  p.Start(7);
  p.State().MissCount = missCount;
  p.PlayUntil([&] { return InFinalBattle(p.State().Stage); }, "the final battle");
}

// The open route's last core with its winds, a star shower and the tower turning.
Scene LastCore(Player& p) {
  ReachFinalBattle(p, kOpenRouteMisses);
  p.PlayUntil([&] { return p.State().LastIHit; }, "the masked core");
  auto* masked = dynamic_cast<TLastCenter*>(p.State().FinalCore.get());
  if (masked == nullptr) throw std::runtime_error("no masked core");
  masked->HitPoints = -1;
  p.PlayUntil([&] { return p.CountOf<TFinal>() == 1; }, "the last core");
  p.Play(kLastCoreTicks);
  return p.Finish();
}

// The shield route: the shield up with its six bosses attacking.
Scene Shield(Player& p) {
  ReachFinalBattle(p, kShieldRouteMisses);
  p.PlayUntil([&] { return p.CountOf<TLast1tr>() == 1; }, "the shield");
  p.Play(kShieldTicks);
  return p.Finish();
}

constexpr double kShipX = 180, kShipY = 440;
constexpr double kFieldBottom = 400;  // the ship stays clear of the enemy shots
constexpr float kDrift = 0.05f;       // speed factor: under a pixel a tick

// Tops the bullet-hell screen up again: the ship's shots that flew off the top come back.
void RefillBulletHell(Simulation& sim, int enemyShots, std::mt19937& random) {
  TSpriteEngine& root = sim.Form().DXSpriteEngine;
  int enemy = 0, player = 0;
  for (int i = 0; i < root.Count(); ++i) {
    const TSprite* s = root.Child(i);
    if (s->Dead()) continue;
    enemy += dynamic_cast<const TBossShot*>(s) != nullptr;
    player += dynamic_cast<const TPlayerShot*>(s) != nullptr && s->Collidable;
  }
  std::uniform_real_distribution<double> x(0, 392 - 12), y(0, kFieldBottom - 12);
  std::uniform_real_distribution<float> drift(-kDrift, kDrift);
  for (; enemy < enemyShots; ++enemy) {
    auto* shot = Spawn<TBossShot>(&root);
    shot->SetZ(0);  // of the heavy kind, which the ship's shots fly through
    shot->X = x(random);
    shot->Y = y(random);
    shot->VX = drift(random);
    shot->VY = drift(random);
  }
  // The ship's shots start anywhere along the bottom, as a ship weaving and firing leaves
  // them, from where the gun point is put.
  GameState& s = sim.Form().State;
  std::uniform_real_distribution<double> gunX(0, 392 - 16), gunY(kFieldBottom, 478 - 24);
  for (; player < kPlayerShots; ++player) {
    s.PlayerGunX = gunX(random);
    s.PlayerGunY = gunY(random);
    Spawn<TPlayerShot>(&root);
  }
}

// A bullet-hell screen: the ship at the bottom, clear of a field of slowly drifting
// enemy shots, and its shots flying up through them; every one runs its CheckHits each
// tick.
Scene BulletHell(Player& p, int enemyShots) {
  p.Start(0);
  p.State().Stage = kBossFight;  // no stage script and no boss: only the shots
  for (int i = 0; i < kSetUpLimit && !p.Ship()->Collidable; ++i)
    p.Tick();
  if (!p.Ship()->Collidable) throw std::runtime_error("the ship's fade-in never ended");
  p.Ship()->X = kShipX;
  p.Ship()->Y = kShipY;
  Scene scene = p.Finish();
  scene.refill = [sim = scene.sim.get(), enemyShots, random = std::mt19937(1)]() mutable {
    RefillBulletHell(*sim, enemyShots, random);
  };
  for (int i = 0; i < kSettleTicks; ++i) {
    scene.refill();
    scene.sim->Step({});
    scene.sim->Host().TakeEvents();
  }
  scene.refill();
  return scene;
}

}  // namespace

const std::vector<SceneRecipe>& Scenes() {
  static const std::vector<SceneRecipe> scenes = {
      {SceneKind::Title, "title"},
      {SceneKind::BusyStage, "stage6_busy"},
      {SceneKind::FortressVolleys, "boss5a_volleys"},
      {SceneKind::LastCore, "final_last_core"},
      {SceneKind::Shield, "final_shield"},
      {SceneKind::BulletHell, "bullets_500", 500},
      {SceneKind::BulletHell, "bullets_1000", 1000},
      {SceneKind::BulletHell, "bullets_2000", 2000},
      {SceneKind::BulletHell, "bullets_3000", kMostEnemyShots},
  };
  return scenes;
}

Scene BuildScene(const SceneRecipe& recipe, const std::filesystem::path& dataDir, Look look) {
  Player player(dataDir, look);
  switch (recipe.kind) {
    case SceneKind::Title:
      return Title(player);
    case SceneKind::BusyStage:
      return BusyStage(player);
    case SceneKind::FortressVolleys:
      return FortressVolleys(player);
    case SceneKind::LastCore:
      return LastCore(player);
    case SceneKind::Shield:
      return Shield(player);
    case SceneKind::BulletHell:
      return BulletHell(player, recipe.enemyShots);
  }
  throw std::logic_error("unknown scene");
}

}  // namespace zephyrion::bench

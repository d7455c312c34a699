#include "tools/assetgen/screenshots/scenes.hpp"

#include <stdexcept>

#include "app/kept_games.hpp"
#include "app/screens/screens.hpp"
#include "bosses/boss5.hpp"
#include "bosses/boss6.hpp"
#include "bosses/boss_pattern.hpp"
#include "enemies/enemy01.hpp"
#include "enemies/enemy02.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy13.hpp"
#include "final/final.hpp"
#include "final/hazard_ray.hpp"
#include "final/last1tr.hpp"
#include "final/last_boss.hpp"
#include "final/last_center.hpp"
#include "final/last_dark.hpp"
#include "final/last_i.hpp"
#include "final/maskbom.hpp"
#include "final/star.hpp"
#include "final/wind.hpp"
#include "platform/storage.hpp"
#include "tools/assetgen/screenshots/close_up.hpp"
#include "tools/assetgen/screenshots/player.hpp"
#include "world/player_shot.hpp"

namespace zephyrion::screenshots {
namespace {

constexpr int8_t kNoShipLost = 0;  // the final battle takes the open route

// A stage as it plays: the ship sweeps and fires while the waves come.
void PlayStage(const SceneRun& run, const std::string& name, int stageKey, int ticks) {
  Player p(run);
  p.Start(stageKey);
  p.Patrol();
  p.Play(ticks);
  p.Save(run.Png(name));
}

// A boss brought in by its trigger and fought for a while.
Player& BringBoss(Player& p, int boss, int ticks) {
  p.Start(0);
  p.Patrol();
  p.State().StageProgress = kBossWindow[boss - 1];
  p.Play(ticks);
  return p;
}

void PlayBoss(const SceneRun& run, int boss, int ticks) {
  Player p(run);
  BringBoss(p, boss, ticks).Save(run.Png("boss" + std::to_string(boss)));
}

// The first phase of a two-phase boss falls; its second phase is fought for a while.
template <class Second>
void PlaySecondPhase(const SceneRun& run, int boss, const std::string& name, int ticks) {
  Player p(run);
  BringBoss(p, boss, 500);
  auto* first =
      dynamic_cast<TBossPattern*>(boss == 5 ? p.Form().Boss5aRef.get() : p.Form().Boss6aRef.get());
  if (first == nullptr) throw std::runtime_error("boss " + std::to_string(boss) + " is not there");
  first->HitPoints = -1;
  p.PlayUntil([&] { return p.One<Second>() != nullptr; }, name);
  p.Play(ticks);
  p.Save(run.Png(name));
}

// F7, then on into the final battle by its trigger.
void ReachFinalBattle(Player& p, int8_t missCount) {
  p.Start(7);
  p.State().MissCount = missCount;
  p.FlyTo(196, 400, false);
  p.PlayUntil([&] { return InFinalBattle(p.State().Stage); }, "the final battle");
}

void ReachOpenField(Player& p) {
  ReachFinalBattle(p, kNoShipLost);
  p.PlayUntil([&] { return p.State().LastIHit; }, "the core phase");
}

void Title(const SceneRun& run) {
  Player p(run);
  p.Play(60);
  p.Save(run.Png("title"));
}

// The sixteen patterns of a shot's spark and of the ship's explosion, enlarged.
void Explosions(const SceneRun& run) {
  Player p(run);
  p.Start(0);
  p.FlyTo(196, 400, true);
  p.Play(kBannerFadedTicks);
  // A dart drops straight into the stream of shots.
  auto* dart = Spawn<TEnemy01>(&p.Engine());
  dart->X = p.Ship()->X + 4;
  dart->Y = 100;
  dart->Slope = 0;
  TPlayerShot* spark = nullptr;
  p.PlayUntil(
      [&] {
        for (TPlayerShot* shot : p.All<TPlayerShot>()) {
          if (shot->HitEffect) spark = shot;
        }
        return spark != nullptr;
      },
      "a spark", 200);
  p.FlyTo(std::nullopt, std::nullopt, false);
  const Region aroundSpark{static_cast<int32_t>(spark->X) - 8, static_cast<int32_t>(spark->Y) - 8,
                           32, 32};
  std::vector<CutOut> sparks;
  for (int i = 0; i < 16; ++i) {
    sparks.push_back(Cut(p.Form().DXDraw.BackSurface(), aroundSpark));
    p.Play(4);  // 70 ms a pattern
  }
  WriteStrip(sparks, 4, run.Png("closeup-hit"));
  p.Guard(false);
  TPlayer* ship = p.Ship();
  auto* killer = Spawn<TEnemy01>(&p.Engine());
  killer->X = ship->X + 4;
  killer->Y = ship->Y + 4;
  killer->Slope = 0;
  const Region aroundShip{static_cast<int32_t>(ship->X) - 8, static_cast<int32_t>(ship->Y) - 8, 48,
                          48};
  p.PlayUntil([&] { return ship->Dying; }, "the explosion", 10);
  killer->Kill();
  std::vector<CutOut> blast;
  for (int i = 0; i < 20 && p.Ship() == ship; ++i) {
    blast.push_back(Cut(p.Form().DXDraw.BackSurface(), aroundShip));
    p.Play(1);
  }
  WriteStrip(blast, 3, run.Png("closeup-bom"));
}

void Stages(const SceneRun& run) {
  PlayStage(run, "stage1", 0, 520);
  PlayStage(run, "stage4", 3, 420);
  PlayStage(run, "stage5", 4, 700);
  PlayStage(run, "stage6", 5, 420);
}

// The second stage: darts, and a swooper on its parabola well inside the field.
void Stage2(const SceneRun& run) {
  Player p(run);
  p.Start(1);
  p.Patrol();
  p.Play(kBannerFadedTicks);
  p.PlayUntil(
      [&] {
        for (TEnemy02* swooper : p.All<TEnemy02>()) {
          if (swooper->Y > 120 && swooper->Y < 320 && swooper->X > 60 && swooper->X < 300)
            return true;
        }
        return false;
      },
      "a swooper in the field");
  p.Save(run.Png("stage2"));
}

// The third stage: the finned bombs, and the portal pouring out its spiral.
void Stage3(const SceneRun& run) {
  Player p(run);
  p.Start(2);
  p.Patrol();
  p.PlayUntil([&] { return p.One<TEnemy06>() != nullptr && p.One<TEnemy06>()->FramePos >= 3; },
              "the open portal");
  p.Play(40);
  p.Save(run.Png("stage3"));
}

// The last stage: saucers, bombs and divers, then the mines with the edge-runners.
void Stage7(const SceneRun& run) {
  Player p(run);
  p.Start(6);
  p.Patrol();
  p.Play(400);
  p.Save(run.Png("stage7"));
  p.State().StageProgress = 349;
  p.PlayUntil([&] { return p.All<TEnemy13>().size() >= 3; }, "the mines");
  p.Play(60);
  p.Save(run.Png("stage7-mines"));
}

void Bosses(const SceneRun& run) {
  PlayBoss(run, 1, 420);
  PlayBoss(run, 2, 520);
  PlayBoss(run, 3, 460);
  PlayBoss(run, 4, 560);
  PlayBoss(run, 5, 520);
  PlaySecondPhase<TBoss5b>(run, 5, "boss5b", 260);
  PlayBoss(run, 6, 560);
  PlaySecondPhase<TBoss6b>(run, 6, "boss6b", 200);
}

void ShieldRoute(const SceneRun& run) {
  Player p(run);
  ReachFinalBattle(p, kShieldRouteMisses);
  p.PlayUntil([&] { return p.One<TLastDark>() != nullptr && p.One<TLastDark>()->Y >= 40; },
              "the dark's descent");
  p.Save(run.Png("final-shield-descent"));
  p.PlayUntil([&] { return p.One<TLast1tr>() != nullptr; }, "the shield");
  p.Patrol();
  p.Play(330);
  p.Save(run.Png("final-shield"));
  // One odd and two even bosses down: the gauges show 1 even and 2 odd left.
  int downed = 0;
  for (TLastBoss* boss : p.All<TLastBoss>()) {
    const std::string name = boss->Image->Name();
    if (name == "Boss1" || name == "Boss2" || name == "Boss4") {
      boss->HitPoints = -1;
      ++downed;
    }
  }
  if (downed != 3) throw std::runtime_error("the shield does not carry its six bosses");
  p.Play(90);
  p.Save(run.Png("final-shield-three-left"));
  for (TLastBoss* boss : p.All<TLastBoss>())
    boss->HitPoints = -1;
  p.PlayUntil([&] { return p.One<TLast1tr>() == nullptr; }, "the shield's fall");
  p.FlyTo(196, 380, true);
  p.Play(120);
  p.Save(run.Png("final-shield-gone"));
}

void OpenRoute(const SceneRun& run) {
  Player p(run);
  ReachFinalBattle(p, kNoShipLost);
  p.PlayUntil([&] { return p.One<TLastI>() != nullptr && p.One<TLastI>()->Y <= 212; },
              "the rising figure");
  p.Save(run.Png("final-open-rising"));
  p.PlayUntil([&] { return p.State().LastIHit; }, "the core phase");
  p.Patrol();
  p.PlayUntil([&] { return p.One<TMaskbom>() != nullptr && p.One<TMaskbom>()->Y > 60; },
              "a mask bomb");
  p.Save(run.Png("final-open-core"));
  p.Play(160);
  p.Save(run.Png("final-open-tower"));
  auto* masked = p.One<TLastCenter>();
  masked->HitPoints = -1;
  p.PlayUntil([&] { return masked->Dying; }, "the mask's death", 10);
  p.Play(100);  // about two patterns of 750 ms
  p.Save(run.Png("final-open-mask-breaking"));
  p.PlayUntil([&] { return p.One<TFinal>() != nullptr; }, "the last core");
  p.Play(900);
  p.Save(run.Png("final-open-last-core"));
}

// The ship touched by each ray, enlarged: jammed, at double speed, reversed.
void ShipEffects(const SceneRun& run) {
  Player p(run);
  ReachOpenField(p);
  p.FlyTo(196, 420, false);
  p.Play(60);
  std::vector<CutOut> cuts;
  const auto touch = [&](THazardRay* ray) {
    TPlayer* ship = p.Ship();
    ray->X = ship->X + 4;
    ray->Y = ship->Y - ray->Height + 12;
    ray->SpeedX = 0;
    p.Guard(false);
    p.Play(1);
    p.Guard(true);
    ray->Kill();
    p.Play(1);
    cuts.push_back(
        Cut(p.Form().DXDraw.BackSurface(),
            {static_cast<int32_t>(ship->X) - 16, static_cast<int32_t>(ship->Y) - 40, 64, 80}));
    ship->ShotBlockTimer = ship->ReturnTimer = ship->BustTimer = 1;
    p.Play(2);
  };
  touch(Spawn<Tstop>(p.State().LastBase.get()));
  touch(Spawn<TBust>(p.State().LastBase.get()));
  touch(Spawn<TReturn>(p.State().LastBase.get()));
  WriteStrip(cuts, 3, run.Png("closeup-ship-effects"));
}

// The game-over screen, in the game's own Japanese and in English.
void GameOverScreen(const SceneRun& run, Language language, const std::string& name) {
  Player p(run);
  p.Form().SetLanguage(language);
  p.Start(0);
  p.Patrol();
  p.Play(400);
  p.State().Lives = 0;
  p.Guard(false);
  TPlayer* ship = p.Ship();
  auto* dart = Spawn<TEnemy01>(&p.Engine());
  dart->X = ship->X + 4;
  dart->Y = ship->Y + 4;
  dart->Slope = 0;
  p.PlayUntil([&] { return p.State().GameOverTimer > 0; }, "the game-over screen");
  p.Play(120);
  p.Save(run.Png(name));
}

void GameOverScreens(const SceneRun& run) {
  GameOverScreen(run, Language::Japanese, "gameover");
  GameOverScreen(run, Language::English, "gameover-en");
}

// The bomb's flash over the fourth stage: the full flash, then with reduced flashes the
// veil in its own tick and two ticks later, side by side.
void BombFlashes(const SceneRun& run) {
  std::vector<CutOut> frames;
  for (bool reduced : {false, true}) {
    Player p(run);
    p.Form().SetReducedFlashes(reduced);
    p.Start(3);
    p.Patrol();
    p.Play(300);
    p.Bomb();
    p.PlayUntil([&] { return p.State().BombBlast; }, "the bomb", 10);
    const Region whole{0, 0, 392, 478};
    frames.push_back(Cut(p.Form().DXDraw.BackSurface(), whole));
    if (!reduced) continue;
    p.Play(2);
    frames.push_back(Cut(p.Form().DXDraw.BackSurface(), whole));
  }
  WriteStrip(frames, 1, run.Png("bomb-flashes"));
}

// The replays: two games kept (one of them practice), then the list over the title, the
// screen that watches the best game, paused with its timeline, and Practice.
void ReplayScreens(const SceneRun& run) {
  const std::filesystem::path home = run.outDir / ".kept";
  std::filesystem::remove_all(home);
  XdgStorage storage(home, home);
  ReplayShelf shelf(storage.ReplaysFolder());
  {
    Player p(run);
    KeptGames kept(p.Form(), shelf, storage, 1);
    kept.FocusChanged(true);
    p.Guard(false);  // a guarded ship is no game that a replay can hold
    p.Start(2);
    p.Patrol();
    p.Play(900);
    p.Form().StartPractice({.target = PracticeTarget{4}, .ships = 5});
    p.Play(600);
    p.Form().StartPractice({.target = PracticeTarget::Title});
    p.Play(2);
  }
  Player p(run);
  Screens screens(p.Host(), p.Form(), storage, shelf);
  p.Play(60);
  p.Host().PressScreenKey(ScreenKey::Replays);
  p.Play(1);
  p.Save(run.Png("replays"));
  p.Host().PressInPanel(PanelInput::Button(PanelKey::Confirm));  // the best game
  for (int i = 0; i < 600; ++i)
    p.Host().RunFrameSlot(16);
  p.Host().PressInPanel(PanelInput::Button(PanelKey::Confirm));  // paused
  p.Play(1);
  p.Save(run.Png("replay-watching"));
  p.Host().PressInPanel(PanelInput::Button(PanelKey::Back));
  p.Host().PressInPanel(PanelInput::Button(PanelKey::Back));
  p.Play(1);
  p.Host().PressScreenKey(ScreenKey::Practice);
  p.Host().PressInPanel(PanelInput::Button(PanelKey::Right));
  p.Play(1);
  p.Save(run.Png("practice"));
  std::filesystem::remove_all(home);
}

// Options over the title, the window's scale chosen, in both languages.
void OptionsScreens(const SceneRun& run) {
  for (Language language : {Language::Japanese, Language::English}) {
    Player p(run);
    p.Form().SetLanguage(language);
    NoStorage nowhere;
    Screens screens(p.Host(), p.Form(), nowhere);
    p.Play(60);
    p.Host().PressScreenKey(ScreenKey::Options);
    for (int i = 0; i < 6; ++i)
      p.Host().PressInPanel(PanelInput::Button(PanelKey::Down));
    p.Play(1);
    p.Save(run.Png(language == Language::English ? "options-en" : "options"));
  }
}

// The open route won by shooting the last core down: the clear screen over the frozen battle.
void ClearScreen(const SceneRun& run) {
  Player p(run);
  ReachOpenField(p);
  auto* masked = p.One<TLastCenter>();
  masked->HitPoints = -1;
  p.PlayUntil([&] { return p.One<TFinal>() != nullptr; }, "the last core");
  p.Play(300);
  p.One<TFinal>()->HitPoints = 0;
  p.FlyTo(p.One<TFinal>()->X + p.One<TFinal>()->Width / 2.0, 380, true);
  p.PlayUntil([&] { return p.Form().ShowingClear(); }, "the clear screen", 2000);
  p.Play(30);
  p.Save(run.Png("clear"));
}

}  // namespace

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"title", Title},
      {"stages", Stages},
      {"stage2", Stage2},
      {"stage3", Stage3},
      {"stage7", Stage7},
      {"bosses", Bosses},
      {"closeups", Explosions},
      {"shield", ShieldRoute},
      {"open", OpenRoute},
      {"effects", ShipEffects},
      {"gameover", GameOverScreens},
      {"clear", ClearScreen},
      {"options", OptionsScreens},
      {"flashes", BombFlashes},
      {"replays", ReplayScreens},
  };
  return scenes;
}

}  // namespace zephyrion::screenshots

/*
 * Drives the game tick by tick and keeps its shared State. The constructor wires the timer, the
 * host and the music players to handlers, then loads the assets. Each timer tick reads input,
 * moves the sprites, draws the frame in layers and presents it. Playing and showingClear_ together
 * choose between game, clear screen and title, and WasPlaying makes titleset run once when a game
 * has ended. The world calls back through Ending, UP, BGMSet and LastSet to change lives, music
 * and stage. Observers and the optional presentation follow along.
 */
#include "app/main_form.hpp"

#include <array>
#include <ctime>
#include <functional>
#include <iostream>
#include <string>

#include "app/presentation/light.hpp"
#include "app/presentation/presentation.hpp"
#include "final/last_base.hpp"
#include "final/last_dark.hpp"
#include "final/tower.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/host.hpp"
#include "platform/lookup_error.hpp"
#include "platform/surface.hpp"
#include "stages/stage_script.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBombFlash{80, 95, 255};
// With reduced flashes the bomb's flash is a veil of its colour over the picture, at half
// strength in its tick and fading out over the four after it.
constexpr int kReducedFlashTicks = 5;
constexpr int kReducedFlashOpacity = 128;  // of 256
constexpr const char* kCaption = "Zephyrion";
// Counted down by one in each GameOver call, which lets the release of fire cut it short only
// below 400.
constexpr int32_t kEndScreenTicks = 600;

// Where each stage-select key starts a game: the point at which the stage script itself
// brings in the boss of the stage before; F7 just below the final battle.
struct StageSelect {
  InputState key;
  // Counts from 0, so F1's value 1 is the second stage.
  int8_t stage;
  int32_t progress;
  // Whether StartGame also shows the "STAGE" banner; F7 goes without.
  bool banner;
};
constexpr std::array<StageSelect, 7> kStageSelect = {{
    {FunctionKeyButton(1), 1, 30, true},
    {FunctionKeyButton(2), 2, 80, true},
    {FunctionKeyButton(3), 3, 160, true},
    {FunctionKeyButton(4), 4, 205, true},
    {FunctionKeyButton(5), 5, 245, true},
    {FunctionKeyButton(6), 6, 310, true},
    {FunctionKeyButton(7), 6, 373, false},
}};

std::string Number(int32_t value) {
  return std::to_string(value);
}

// A track that is started to loop asks to be notified of its end, whatever notify
// setting an earlier game's last notification left behind.
void PlayLooping(TMediaPlayer& player) {
  player.SetNotify(true);
  player.Play();
}

}  // namespace

// The options are moved into options_, so storedHighScore_ must read options_.storage and not the
// parameter. That works because options_ is declared before it in the class.
TForm1::TForm1(Host& host, FormOptions options)
    : GameWorld(host),
      OwnerHost(host),
      DXDraw(host),
      DXTimer(host),
      BGM1(host, "BGM1"),
      BGM2(host, "BGM2"),
      BGM3(host, "BGM3"),
      options_(std::move(options)),
      storedHighScore_(options_.storage) {
  DXTimer.OnTimer = [this](int32_t lag) { DXTimerTimer(lag); };
  DXTimer.OnActivate = [this] {
    for (RunObserver* o : observers_)
      o->FocusChanged(true);
    DXTimerActivate();
  };
  DXTimer.OnDeactivate = [this] {
    for (RunObserver* o : observers_)
      o->FocusChanged(false);
  };
  host.OnClick = [this] { DXDrawClick(); };
  host.OnPauseKey = [this] { ResumeByPauseKey(); };
  BGM1.OnNotify = [this] { BGM1Notify(); };
  BGM2.OnNotify = [this] { BGM2Notify(); };
  BGM3.OnNotify = [this] { BGM3Notify(); };
  host.SetCaption(kCaption);
  // FormCreate has to come before SetLook, which builds no presentation when LoadFailed is set.
  FormCreate();
  SetLook(options_.look);
}

void TForm1::SetLook(Look look) {
  options_.look = look;
  // The old presentation may be the current listener, so it is detached before reset destroys it.
  // Otherwise a later event would reach a dead object.
  Listen(nullptr);
  presentation_.reset();
  DXDraw.SetEnhancedText(look == Look::Enhanced);
  if (look != Look::Enhanced || LoadFailed) return;
  presentation_ = std::make_unique<look::Presentation>(
      *this, OwnerHost,
      look::PresentationOptions{.dataDir = options_.dataDir,
                                .shake = options_.shake,
                                .reducedFlashes = options_.reducedFlashes});
  Listen(presentation_.get());
}

void TForm1::SetReducedFlashes(bool reduced) {
  // Kept in options_ as well as passed on, so that a presentation built later by SetLook starts
  // with the same choice.
  options_.reducedFlashes = reduced;
  if (presentation_) presentation_->SetReducedFlashes(reduced);
}

void TForm1::SetShake(bool shake) {
  options_.shake = shake;
  if (presentation_) presentation_->SetShake(shake);
}

TForm1::~TForm1() {
  // The host is held only by reference and its callbacks capture this, so they are cleared before
  // the form goes. The listener is detached here too, while presentation_ still exists: members
  // are destroyed after this body.
  OwnerHost.OnClick = nullptr;
  OwnerHost.OnPauseKey = nullptr;
  Listen(nullptr);
}

template <class Step>
void TForm1::Presenting(Step step) {
  // In the classic look the step is simply skipped, so callers need no test of their own.
  if (!presentation_) return;
  // Held by scope, so the lock ends when the step returns or throws.
  const RandomGenerator::DrawLock lock(RandomSource);
  step(*presentation_);
}

void TForm1::FormCreate() {
  // A given seed makes the start of the random sequence repeatable; without one the clock supplies
  // it.
  RandomSource.Seed(options_.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
  State.ScreenWidth = DXDraw.BackSurface().Width();
  State.ScreenHeight = DXDraw.BackSurface().Height();
  State.WasPlaying = true;  // the first tick runs titleset
  State.GameOverTimer = 0;
  HighScore = storedHighScore_.Read();  // the best of every run on this account
  LoadFailed = !LoadAssets();
}

// Loaders report failure by throwing. The first failure shows one message and ends the loop, so
// the files after it in the table are not tried.
bool TForm1::LoadAssets() {
  const std::array<std::pair<const char*, std::function<void(const std::filesystem::path&)>>, 10>
      files = {{
          {"BGM1.mp3", [this](auto& p) { BGM1.Open(p); }},
          {"BGM2.mp3", [this](auto& p) { BGM2.Open(p); }},
          {"BGM3.mp3", [this](auto& p) { BGM3.Open(p); }},
          {"Images1.dxg", [this](auto& p) { DXImageList1.LoadFromFile(p); }},
          {"Images2.dxg", [this](auto& p) { DXImageList2.LoadFromFile(p); }},
          {"Images3.dxg", [this](auto& p) { DXImageList3.LoadFromFile(p); }},
          {"tr.dxg", [this](auto& p) { lasttr.LoadFromFile(p); }},
          {"ImagesLast.dxg", [this](auto& p) { LastImageList.LoadFromFile(p); }},
          {"ImagesSys.dxg", [this](auto& p) { SystemImageList.LoadFromFile(p); }},
          {"Sounds.dxw", [this](auto& p) { DXWaveList.LoadFromFile(p); }},
      }};
  for (const auto& [name, load] : files) {
    const std::filesystem::path path = options_.dataDir / name;
    try {
      load(path);
    } catch (const std::exception& e) {
      std::cerr << "zephyrion: cannot load " << Printable(path.string()) << ": " << FailureText(e)
                << '\n';
      OwnerHost.ShowMessage(TextIn(options_.language, texts::kLoadFailed), false, {});
      return false;
    }
  }
  return true;
}

// A failed load is found during construction, but the form closes only here, when the timer is
// activated.
void TForm1::DXTimerActivate() {
  if (LoadFailed) OwnerHost.Close();
}

void TForm1::DXDrawClick() {
  for (RunObserver* o : observers_)
    o->Clicked();
  OwnerHost.SetCaption(kCaption);
  DXTimer.SetEnabled(true);
}

void TForm1::ResumeByPauseKey() {
  for (RunObserver* o : observers_)
    o->ResumedByKey();
  DXInput1.States.Set(kPauseButton, false);
  OwnerHost.SetCaption(kCaption);
  DXTimer.SetEnabled(true);
}

// An exception abandons the rest of RunTick, Present included, but the timer goes on and the
// observers still hear of the tick. Clearing lastError_ after a good tick lets the same error be
// shown again if it returns later.
void TForm1::DXTimerTimer(int32_t lagCount) {
  if (LoadFailed) return;  // nothing of a failed load is touched until the form closes
  try {
    RunTick(lagCount);
    lastError_.clear();
  } catch (const std::exception& e) {
    ReportTickError(FailureText(e));
  }
  for (RunObserver* o : observers_)
    o->Ticked(lagCount, DXInput1.States, DXInput1.Joystick);
}

void TForm1::ReportTickError(const std::string& message) {
  // Compares with the last message only: two errors that alternate are each shown every time.
  if (message == lastError_) return;
  lastError_ = message;
  std::cerr << "zephyrion: " << message << '\n';
  OwnerHost.ShowMessage(message, true, {});
}

void TForm1::RunTick(int32_t lagCount) {
  if (!DXDraw.CanDraw()) return;
  GameState& s = State;
  // A copy of what the tick before read, taken before Update replaces it. Quit and pause are
  // judged from this copy, while the sprites and the title see the new read.
  const InputStates previous = DXInput1.States;
  s.EscDown = previous.Has(kQuitButton);
  const bool pausing = previous.Has(kPauseButton);
  if (pausing) Pause();
  // The game ends when Esc is released, not when it is pressed. The title comes up in this same
  // tick and closes the program if it finds the key held.
  if (!s.EscDown && s.EscDownBefore) {
    s.Playing = false;
    showingClear_ = false;
  }
  s.EscDownBefore = s.EscDown;
  DXInput1.Update();

  // A won game holds its last picture, frozen, under the clear screen.
  if (s.Playing) DXSpriteEngine.MoveAll(lagCount);
  if (s.Playing) NoteHowFar();
  // Also runs under the clear screen, so what died in the winning tick is removed although nothing
  // moves any more.
  if (s.Playing || showingClear_) DXSpriteEngine.SweepDead();

  Surface& surface = DXDraw.BackSurface();
  const bool gameShown = s.Playing || showingClear_;
  if (presentation_ && gameShown) {
    Presenting([&](look::Presentation& look) { look.DrawBackground(surface, lagCount); });
  } else {
    DXDraw.FillSurface(kBlack);
  }
  if (s.StageBanner > 0) ShowTitle();
  // Drawn after the background and the banner but before the sprites: a full flash covers the
  // first two, and the sprites stay visible on top.
  DrawBombFlash();
  if (gameShown) {
    DXSpriteEngine.DrawAll(surface);
    Presenting([&](look::Presentation& look) { look.DrawEffects(surface); });
  }
  // GameOver may end the game here. The tests below therefore read Playing and showingClear_
  // afresh instead of using gameShown, and the title appears without a frame between.
  if (s.GameOverTimer > 0) GameOver(s.ClearedGame);
  if (!s.Playing && !showingClear_) Title();
  // Tested again because Title may just have started a game.
  if (!s.Playing && !showingClear_) {
    Presenting([&](look::Presentation& look) { look.TitleShown(lagCount); });
  }
  // Only on the change from game to title. A game started inside Title has already had this reset
  // from StartGame, and Playing is true again by now.
  if (s.WasPlaying && !s.Playing && !showingClear_) titleset();
  s.WasPlaying = s.Playing || showingClear_;
  if (s.Playing) Presenting([&](look::Presentation& look) { look.DrawOverlay(surface); });

  DrawLifeIcons();
  DrawFrameRate();
  if (s.Playing) DrawHeadsUp();
  if (pausing) {
    Presenting([&](look::Presentation& look) { look.DimForPause(surface); });
    DXDraw.DrawText(170, 200, "PAUSE");
    Presenting([&](look::Presentation& look) { look.DrawPauseHelp(surface, options_.language); });
  }
  DXDraw.Present();
}

void TForm1::DrawBombFlash() {
  if (!options_.reducedFlashes) {
    if (State.BombBlast) DXDraw.FillSurface(kBombFlash);
    return;
  }
  // A new blast restarts the fade. The opacities run 128, 102, 76, 51, 25 over five ticks, rounded
  // down by the integer division.
  if (State.BombBlast) flashTicksLeft_ = kReducedFlashTicks;
  if (flashTicksLeft_ <= 0) return;
  look::Cover(look::Canvas::Of(DXDraw.BackSurface()), 0, 0, State.ScreenWidth, State.ScreenHeight,
              kBombFlash, kReducedFlashOpacity * flashTicksLeft_ / kReducedFlashTicks);
  --flashTicksLeft_;
}

void TForm1::DrawFrameRate() {
  const std::string rate = "FPS: " + Number(DXTimer.FrameRate());
  // The classic look shows the rate whatever the option says; the enhanced look only when it is
  // set.
  const bool shown = !presentation_ || options_.showFrameRate;
  DXDraw.DrawShownAs(0, 0, rate, shown ? rate : "");
}

void TForm1::DrawGameText(const GameText& text, int32_t number) {
  DXDraw.DrawShownAs(text.x, text.y, TextIn(Language::Japanese, text, number),
                     TextIn(options_.language, text, number), {255, 255, 255}, text.size);
}

// Stops further ticks, but the current one still moves, draws "PAUSE" and presents. A click or the
// pause key enables the timer again.
void TForm1::Pause() {
  DXTimer.SetEnabled(false);
  OwnerHost.SetCaption("PAUSE");
}

void TForm1::DrawLifeIcons() {
  const int8_t lives = State.Lives;
  // Outside 1 to 5 nothing is drawn. Five icons, 25 pixels apart, start at x 0 to 100, just short
  // of the bomb text at 125.
  if (lives < 1 || lives > 5) return;
  const TPictureCollectionItem& icon = DXImageList1.ImageAt(2);
  for (int i = 0; i < lives; ++i) {
    icon.DrawPattern(DXDraw.BackSurface(), 25 * i, State.ScreenHeight - 18, 0);
  }
}

void TForm1::DrawHeadsUp() {
  const GameState& s = State;
  DXDraw.DrawText(125, s.ScreenHeight - 18, s.BombReady ? "Bom:OK" : "Bom:-");
  DXDraw.DrawText(250, s.ScreenHeight - 30, "SCORE:" + Number(s.Score));
  // Stages from 0 up are shown one higher. Of the remaining values, kBossFight has its own word
  // and all others count as the final battle.
  if (s.Stage >= 0) {
    DXDraw.DrawText(320, 0, "STAGE" + Number(s.Stage + 1));
  } else if (s.Stage == kBossFight) {
    DXDraw.DrawText(340, 0, "BOSS");
  } else {
    DrawGameText(texts::kFinalBattle);
  }
}

void TForm1::Title() {
  if (!DXDraw.CanDraw()) return;
  const InputStates& input = DXInput1.States;
  GameState& s = State;
  // Close does not leave this function: the title is still drawn and the keys are still read.
  if (input.Has(kQuitButton)) OwnerHost.Close();  // the program ends once this tick is over
  SystemImageList.ImageNamed("Title").DrawPattern(DXDraw.BackSurface(), 0, 0, 0);
  Presenting([&](look::Presentation& look) {
    look.DrawTitleHelp(DXDraw.BackSurface(), options_.language);
  });
  DrawFrameRate();
  DXDraw.DrawText(270, 0, "HighScore: " + Number(HighScore));

  // One call starts at most one game: the release of fire first, then the first
  // stage-select key held.
  bool started = false;
  s.FireDown = input.Has(kFireButton);
  // Starting on the release means that fire still held from a finished game does nothing until it
  // is let go.
  if (!s.FireDown && s.FireDownBefore) {
    StartGame(0, 0, true, false);
    started = true;
  }
  s.FireDownBefore = s.FireDown;
  for (const StageSelect& row : kStageSelect) {
    if (started || !input.Has(row.key)) continue;
    StartGame(row.stage, row.progress, row.banner, true);
    started = true;
  }
}

void TForm1::StartPractice(const PracticeStart& start) {
  for (RunObserver* o : observers_)
    o->PracticeChosen(start);
  GameState& s = State;
  // WasPlaying is left as it was, so a game in play is still reset: by StartGame below, or by the
  // next tick if the title was asked for.
  s.Playing = false;
  showingClear_ = false;
  if (start.target == PracticeTarget::Title) return;  // the next tick shows the title
  const PracticePoint point = PointOf(start.target);
  StartGame(point.stage, point.progress, false, true, true);
  // These must follow StartGame, which sets Lives to 3 and may restore the start values. MissCount
  // decides the route that LastSet takes later.
  s.Lives = static_cast<int8_t>(start.ships);
  s.BombReady = start.bomb;
  s.MissCount = start.target == PracticeTarget::FinalShield ? kShieldRouteMisses : 0;
}

void TForm1::StartGame(int8_t stage, int32_t progress, bool banner, bool fromStageSelect,
                       bool practice) {
  GameState& s = State;
  // A game that ended in this very tick has not been reset yet: do it now, so that
  // nothing of it is carried into the new one.
  if (s.WasPlaying) titleset();
  s.BgmTrack = 1;
  PlayLooping(BGM1);
  s.Playing = true;
  s.Lives = 3;
  ++ChallengerCount;
  // A start by fire ignores the stage and progress passed in and keeps the start values.
  if (fromStageSelect) {
    s.Stage = stage;
    s.StageProgress = progress;
  }
  PlayerRef = Spawn<TPlayer>(&DXSpriteEngine);
  if (banner) s.StageBanner = kBannerTicks;
  Tell(&GameEvents::GameStarted, *PlayerRef.get());
  gameOn_ = true;
  practising_ = practice;
  // Back to 1 first, because NoteHowFar only ever raises it within a game.
  furthestStage_ = 1;
  NoteHowFar();
  for (RunObserver* o : observers_)
    o->GameStarted(practice);
}

void TForm1::NoteHowFar() {
  const int8_t stage = State.Stage;
  // A boss fight, which has no stage number of its own, leaves the furthest stage as it was. Stage
  // 3, for instance, counts as 4.
  if (InFinalBattle(stage)) furthestStage_ = kFinalBattleStage;
  if (stage >= 0)
    furthestStage_ = std::max<uint8_t>(furthestStage_, static_cast<uint8_t>(stage + 1));
}

// Reads State directly, so it must be called before the start values are written back. ClearedGame
// is tested before perfectWin_, which keeps its value from an earlier win.
GameSummary TForm1::SummaryOfTheGame() const {
  const GameState& s = State;
  using Route = GameSummary::Route;
  const Route route = s.Stage == kShieldRoute ? Route::Shield
                      : s.Stage == kOpenRoute ? Route::Open
                                              : Route::None;
  using Ending = GameSummary::Ending;
  const Ending ending = !s.ClearedGame                           ? Ending::Over
                        : perfectWin_ && s.Stage != kShieldRoute ? Ending::Perfect
                                                                 : Ending::Cleared;
  return {.score = s.Score,
          .stage = furthestStage_,
          .route = route,
          .ending = ending,
          .shipsLost = static_cast<uint8_t>(s.MissCount),
          .practice = practising_};
}

void TForm1::titleset() {
  GameState& s = State;
  // Pairs each GameStarted with one GameEnded; the reset in the very first tick finds no game and
  // tells nothing.
  if (gameOn_) {
    gameOn_ = false;
    const GameSummary game = SummaryOfTheGame();
    for (RunObserver* o : observers_)
      o->GameEnded(game);
  }
  DXSpriteEngine.ClearSprites();
  // The score is compared before the reset below wipes it. Practice games are left out, and merely
  // equalling the record does not count.
  if (s.Score > HighScore && !practising_) {
    HighScore = s.Score;
    storedHighScore_.Offer(HighScore);  // kept even if the program ends inside the box
    // The enhanced look shows the new score under the word.
    OwnerHost.ShowMessage("HIGHSCORE!", false, presentation_ ? Number(HighScore) : "");
  }
  // Every game begins from the start values; with BgmTrack 0 no track loops again.
  VisitGameState(StartValueWriter(s));
  VisitFormFields(StartValueWriter<GameWorld>(*this));
  for (TMediaPlayer* player : {&BGM1, &BGM2, &BGM3}) {
    player->Rewind();
    player->Stop();
    player->SetNotify(true);
  }
  showingClear_ = false;
}

void TForm1::ShowTitle() {
  GameState& s = State;
  // The integer division dims the grey in steps of 17 as the banner runs out: at 100 ticks left it
  // is 17 * 12 = 204, and below 8 it is black.
  const auto level = static_cast<uint8_t>(17 * (s.StageBanner / 8));
  DXDraw.DrawText(150, 200, "STAGE" + Number(s.Stage + 1), {level, level, level}, 18);
  --s.StageBanner;
}

void TForm1::GameOver(bool cleared) {
  GameState& s = State;
  --s.GameOverTimer;
  s.FireDown = DXInput1.States.Has(kFireButton);
  // From a start of 600, the first 200 calls ignore fire, so a shot let go as the game ends does
  // not skip the screen.
  if (!s.FireDown && s.FireDownBefore && s.GameOverTimer < 400) s.GameOverTimer = 0;
  // Stored before Title runs in the same tick, so the release that closes this screen does not
  // also start a new game.
  s.FireDownBefore = s.FireDown;
  Surface& surface = DXDraw.BackSurface();
  SystemImageList.ImageNamed(cleared ? "Clear" : "over").DrawPattern(surface, 0, 0, 0);
  if (cleared) {
    DrawGameText(texts::kYouAre);
    // A win on the open route that was not a perfect clear (the dark shot down or
    // touched) counts among the conquerors, not the perfect clears.
    const bool perfect = s.Stage != kShieldRoute && perfectWin_;
    if (perfect) {
      DrawGameText(texts::kPerfectConqueror, PerfectCount);
    } else {
      DrawGameText(texts::kConqueror, ConquerorCount);
    }
  } else {
    // Games begun less games won, this one included: 10 begun and 3 won gives 7. Practice games
    // count in both numbers.
    DrawGameText(texts::kFallen, ChallengerCount - ConquerorCount);
    DrawGameText(texts::kFallenEnd);
  }
  if (s.GameOverTimer <= 0) {
    s.Playing = false;
    showingClear_ = false;
  }
}

void TForm1::Ending(uint8_t kind) {
  // Objects moving later in the same tick may call again: the win counts once.
  if (showingClear_) return;
  ++ConquerorCount;
  // With Playing off, MoveAll stops from the next tick; showingClear_ keeps the sprites drawn and
  // holds back the title and the reset.
  State.Playing = false;
  State.ClearedGame = true;
  perfectWin_ = kind == 3 || kind == 4;
  if (perfectWin_) ++PerfectCount;
  // Hold the clear screen over the frozen battle as long as a game-over screen.
  showingClear_ = true;
  State.GameOverTimer = kEndScreenTicks;
}

void TForm1::UP() {
  GameState& s = State;
  const int8_t before = s.Lives;
  // One life for each full 5000 points passed since ExtendMark. With a score of 12300 and a mark
  // of 5000, 7300 / 5000 gives one life and the mark moves to 10000.
  s.Lives = static_cast<int8_t>(s.Lives + (s.Score - s.ExtendMark) / 5000);
  // At five lives the extra one is lost, since the mark moves on all the same; no ExtraLife is
  // told then.
  if (s.Lives >= 6) s.Lives = 5;
  s.ExtendMark = (s.Score / 5000) * 5000;
  if (s.Lives > before) Tell(&GameEvents::ExtraLife, s.Lives);
}

void TForm1::BGMSet(bool stage) {
  // The track that is left waits at its start, so that it begins anew next time.
  TMediaPlayer& next = stage ? BGM1 : BGM2;
  TMediaPlayer& left = stage ? BGM2 : BGM1;
  // NotifyTrack compares against this number, so an end notice from the track being left no longer
  // restarts it.
  State.BgmTrack = stage ? 1 : 2;
  PlayLooping(next);
  left.Stop();
  left.Rewind();
  State.LinkedAlive = 0;
}

void TForm1::LastSet() {
  GameState& s = State;
  s.BossStage = 7;
  s.BgmTrack = 3;
  PlayLooping(BGM3);
  BGM1.Stop();
  // The route is fixed once, from the ships lost so far, and is read again below, in the summary
  // and on the clear screen.
  s.Stage = s.MissCount >= kShieldRouteMisses ? kShieldRoute : kOpenRoute;
  // Every object of the final battle lives under LastBase.
  s.LastBase = Spawn<TLastBase>(&DXSpriteEngine);
  // The core and the tower take LastBase as their parent, so it has to be spawned first. The tower
  // belongs to the open route only.
  s.FinalCore = Spawn<TLastDark>(s.LastBase.get());
  if (s.Stage == kOpenRoute) s.TowerBase = Spawn<Ttowerbase>(s.LastBase.get());
  Tell(&GameEvents::FightBegan, *s.FinalCore.get());
}

void TForm1::StageScript(TPlayer& ship) {
  RunStageScript(ship);
}

void TForm1::NotifyTrack(int8_t track, TMediaPlayer& player) {
  // Only the current track loops, and only during play: under the clear screen it runs to its end
  // and stays silent.
  if (State.BgmTrack == track && State.Playing) {
    player.SetNotify(true);
    player.Play();  // at the end of the track: it starts again from the beginning
  }
  if (State.BgmTrack == 0) player.SetNotify(false);
}

void TForm1::BGM1Notify() {
  NotifyTrack(1, BGM1);
}
void TForm1::BGM2Notify() {
  NotifyTrack(2, BGM2);
}
void TForm1::BGM3Notify() {
  NotifyTrack(3, BGM3);
}

}  // namespace zephyrion

// The main form: it owns every component and carries the shell of the game: start-up,
// the frame tick, the title screen and stage select, the end-of-game reset, the
// game-over and clear screens, extra lives and the music.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_summary.hpp"
#include "app/practice.hpp"
#include "app/texts.hpp"
#include "platform/display.hpp"
#include "platform/frame_timer.hpp"
#include "platform/look.hpp"
#include "platform/media_player.hpp"
#include "platform/stored_high_score.hpp"
#include "world/game_world.hpp"

namespace zephyrion {

class Host;
namespace look {
class Presentation;
}

// Watches a run of the game as the player makes it: what a replay records.
class RunObserver {
 public:
  // Each hook does nothing unless an observer wants it.
  virtual ~RunObserver() = default;
  virtual void Clicked() {}
  // Tab or Start pressed again in a pause (TForm1::ResumeByPauseKey).
  virtual void ResumedByKey() {}
  virtual void FocusChanged(bool active) { (void)active; }
  // After each tick, with its LagCount and what the input component read in it.
  virtual void Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) {
    (void)lag, (void)read, (void)joystick;
  }
  // A practice start that the player chose between two ticks (TForm1::StartPractice).
  virtual void PracticeChosen(const PracticeStart& start) { (void)start; }
  // Inside the tick in which a game begins, and the tick in which it has ended (before the
  // game state is reset).
  virtual void GameStarted(bool practice) { (void)practice; }
  virtual void GameEnded(const GameSummary& game) { (void)game; }
};

struct FormOptions {
  std::filesystem::path dataDir;  // the Data folder
  bool fullScreen = false;        // the first command-line argument was 1
  std::optional<uint32_t> seed;   // else the generator is seeded from the clock
  Storage* storage = nullptr;     // where the high score lasts between runs; none: the run's own
  Look look = Look::Classic;      // the game's own picture and sounds, or the enhanced look
  bool shake = true;              // the enhanced look shakes the picture when a bomb goes off
  bool showFrameRate = false;     // the enhanced look shows "FPS: " (the classic always)
  bool reducedFlashes = false;    // the bomb's flash a fading veil at half strength (both looks)
  Language language = Language::Japanese;  // of the texts on the screens
};

class TForm1 : public GameWorld {
 public:
  // Creates the components and runs FormCreate.
  TForm1(Host& host, FormOptions options);
  ~TForm1() override;

  void DXTimerTimer(int32_t lagCount);
  void DXTimerActivate();
  void DXDrawClick();
  // Starts a practice game, between two ticks (from Practice, the command line or a
  // replay), ending a game in play first; or, for PracticeTarget::Title, ends the practice
  // game for the title. A practice game never touches the high score.
  void StartPractice(const PracticeStart& start);
  // A practice game in play, or on its clear screen.
  bool Practising() const { return practising_ && (State.Playing || showingClear_); }
  // The furthest stage the game in play has reached: 1..7, or 8 for the final battle.
  uint8_t FurthestStage() const { return furthestStage_; }
  // Tab or the controller's Start pressed again while paused: resumes as a click does, and
  // the pausing tick's own read of the key no longer counts, or the next tick would pause
  // again at once (a click leaves it: a Tab still held then pauses again).
  void ResumeByPauseKey();

  void Title();
  void titleset();
  void ShowTitle();
  void GameOver(bool cleared);
  void Ending(uint8_t kind) override;
  void UP() override;
  void BGMSet(bool stage) override;
  void LastSet() override;
  void StageScript(TPlayer& ship) override;
  void BGM1Notify();
  void BGM2Notify();
  void BGM3Notify();

  // True while a won game holds the clear screen over the frozen battle.
  bool ShowingClear() const { return showingClear_; }

  // What the player may change between games (the options): how the game is shown and
  // in which language. None of them changes the game.
  void SetLook(Look look);
  void SetShake(bool shake);
  void SetShowFrameRate(bool show) { options_.showFrameRate = show; }
  void SetReducedFlashes(bool reduced);
  void SetLanguage(Language language) { options_.language = language; }
  const FormOptions& Options() const { return options_; }
  // Observers watch from their adding to their removing.
  void AddObserver(RunObserver* observer) { observers_.push_back(observer); }
  void RemoveObserver(RunObserver* observer) { std::erase(observers_, observer); }

  Host& OwnerHost;
  TDXDraw DXDraw;
  TDXTimer DXTimer;
  TMediaPlayer BGM1;
  TMediaPlayer BGM2;
  TMediaPlayer BGM3;

 private:
  void FormCreate();
  bool LoadAssets();
  void RunTick(int32_t lagCount);
  void ReportTickError(const std::string& message);
  void Pause();
  void DrawLifeIcons();
  void DrawHeadsUp();
  void StartGame(int8_t stage, int32_t progress, bool banner, bool fromStageSelect,
                 bool practice = false);
  void NotifyTrack(int8_t track, TMediaPlayer& player);
  // The furthest stage of the game so far, seen after each move of a game.
  void NoteHowFar();
  GameSummary SummaryOfTheGame() const;
  // One of the game's own texts at its place, shown in the player's language.
  void DrawGameText(const GameText& text, int32_t number = 0);
  void DrawFrameRate();
  // Step 10's flash of the bomb, or with reduced flashes its veil.
  void DrawBombFlash();
  // Runs one of the enhanced look's steps, with the game's generator locked.
  template <class Step>
  void Presenting(Step step);

  FormOptions options_;
  StoredHighScore storedHighScore_;
  std::vector<RunObserver*> observers_;
  std::unique_ptr<look::Presentation> presentation_;  // the enhanced look; none: the classic
  bool showingClear_ = false;
  bool perfectWin_ = false;  // the last Ending was of kind 3 or 4
  std::string lastError_;    // an error that keeps coming back is reported once
  int flashTicksLeft_ = 0;   // of the reduced bomb flash's veil
  bool gameOn_ = false;      // a game has begun and its end has not been told
  bool practising_ = false;  // the game begun last is a practice game
  uint8_t furthestStage_ = 1;
};

}  // namespace zephyrion

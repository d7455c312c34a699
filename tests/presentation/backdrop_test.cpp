// The enhanced look's sky keeps only what it shows and works its distant matter out ahead
// of its coming into view: a sky that comes back after others is drawn again pixel for
// pixel as it was, and what it keeps in between or readies on the title never shows; and no
// frame of play has to work a sky out, at a stage's start or at any time after it.
#include "app/presentation/backdrop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "app/presentation/sky_palettes.hpp"
#include "app/replay.hpp"
#include "tests/support/data_dir.hpp"
#include "tools/sim/simulation.hpp"
#include "world/game_events.hpp"

namespace zephyrion::look {
namespace {

constexpr int32_t kWidth = 392, kHeight = 478;

std::vector<uint32_t> Drawn(const Backdrop& backdrop) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  backdrop.Draw({pixels.data(), kWidth, kWidth, kHeight});
  return pixels;
}

TEST(Backdrop, ASkyThatComesBackLooksAsItDid) {
  Backdrop fresh(kWidth, kHeight);
  fresh.Show(2, true);
  Backdrop travelled(kWidth, kHeight);
  travelled.Show(2, true);
  travelled.Show(5, true);  // the second sky's picture goes
  travelled.Show(2, true);  // and is drawn again
  EXPECT_TRUE(Drawn(travelled) == Drawn(fresh));
}

TEST(Backdrop, ASkyDrawnAllAlongLooksAsOneDrawnOnlyAtTheEnd) {
  Backdrop watched(kWidth, kHeight);
  Backdrop unwatched(kWidth, kHeight);
  for (Backdrop* backdrop : {&watched, &unwatched})
    backdrop->Show(0, true);
  // Well over a whole picture's drift, with the final battle's sky flowing in half-way.
  for (int step = 0; step < 800; ++step) {
    for (Backdrop* backdrop : {&watched, &unwatched}) {
      backdrop->Show(step < 400 ? 0 : kFinalSky, false);
      backdrop->Advance(100);
    }
    Drawn(watched);
  }
  EXPECT_TRUE(Drawn(watched) == Drawn(unwatched));
}

// The title's first frame comes as soon as it can; in the frames after it the first
// stage's sky is readied, and a game started with the fire button then finds it as one
// worked out at once.
TEST(Backdrop, TheTitleReadiesTheFirstStageAfterItsFirstFrame) {
  Backdrop waited(kWidth, kHeight);
  waited.WaitOnTitle();
  EXPECT_EQ(waited.BandsWorkedOut(), 0);
  for (int frame = 0; frame < 10; ++frame)
    waited.WaitOnTitle();
  const int64_t readied = waited.BandsWorkedOut();
  waited.Show(0, true);
  Backdrop started(kWidth, kHeight);
  started.Show(0, true);
  EXPECT_TRUE(Drawn(waited) == Drawn(started));
  EXPECT_EQ(waited.BandsWorkedOut(), readied);  // neither the start nor the draw
}

// The most bands a frame of play may work out: a tick at 60 Hz uncovers one or two.
constexpr int64_t kBandsAFrame = 12;

// A game played on the real form, and a backdrop led through it as the enhanced look leads
// its own (the classic look leaves the form to the test's listener): a game's start shows
// its sky at once in the title's last frame; every frame of play shows the stage's sky,
// moves it on and draws it; every other frame waits on the title.
struct GameCase {
  const char* name;
  const char* replay;  // a golden replay, played to its end
  int stageKey;        // or the title's stage-select key, then ten seconds of the stage

  friend void PrintTo(const GameCase& game, std::ostream* out) { *out << game.name; }
};

class SkyOfAGame : public ::testing::TestWithParam<GameCase>, public GameEvents {
 protected:
  void GameStarted(const TSprite&) override { started_ = true; }

  void Follow(const GameState& s, int32_t lag) {
    if (started_) {
      started_ = false;
      backdrop_.Show(SkyOfStage(s.Stage, 0), true);
    } else if (!s.Playing) {
      backdrop_.WaitOnTitle();
    } else {
      const int64_t before = backdrop_.BandsWorkedOut();
      backdrop_.Show(SkyOfStage(s.Stage, backdrop_.Sky()), false);
      backdrop_.Advance(lag);
      backdrop_.Draw({pixels_.data(), kWidth, kWidth, kHeight});
      mostInAFrame_ = std::max(mostInAFrame_, backdrop_.BandsWorkedOut() - before);
      ++framesOfPlay_;
    }
  }

  Backdrop backdrop_{kWidth, kHeight};
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight);
  bool started_ = false;
  int64_t mostInAFrame_ = 0;
  int framesOfPlay_ = 0;
};

TEST_P(SkyOfAGame, NoFrameOfPlayWorksOutASky) {
  const GameCase& game = GetParam();
  const std::filesystem::path golden =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "golden";
  std::unique_ptr<Replay> replay;
  if (game.replay) replay = std::make_unique<Replay>(ReadReplay(golden / game.replay));
  Simulation sim({.dataDir = testing::DataDir(),
                  .seed = replay ? replay->seed : 1,
                  .recordEvents = false,
                  .drawPixels = false});
  ASSERT_FALSE(sim.Form().LoadFailed);
  sim.Form().Listen(this);
  if (replay) {
    ReplayPlayback playback(sim.Form(), std::move(*replay));
    while (const auto lag = playback.BeforeTick()) {
      sim.Step({.lag = lag});
      ASSERT_TRUE(playback.AfterFrame()) << playback.Problem();
      Follow(sim.Form().State, *lag);
    }
    ASSERT_TRUE(playback.Problem().empty()) << playback.Problem();
  } else {
    for (int slot = 1; slot <= 600; ++slot) {
      SlotInput input;
      if (slot == 2) input.held.Set(FunctionKeyButton(game.stageKey));
      sim.Step(input);
      Follow(sim.Form().State, Simulation::DefaultLag(slot));
    }
  }
  sim.Form().Listen(nullptr);
  EXPECT_GT(framesOfPlay_, 500);
  EXPECT_EQ(backdrop_.BandsWorkedOutLate(), 0);
  EXPECT_LE(mostInAFrame_, kBandsAFrame);
}

// The golden final battles (the open route from F7; a whole game from the first stage,
// with the stage after each boss, on the dark route) and every stage from the title's keys.
INSTANTIATE_TEST_SUITE_P(Games, SkyOfAGame,
                         ::testing::Values(GameCase{"final_core", "final-core.replay", 0},
                                           GameCase{"final_dark", "final-dark.replay", 0},
                                           GameCase{"F1", nullptr, 1}, GameCase{"F2", nullptr, 2},
                                           GameCase{"F3", nullptr, 3}, GameCase{"F4", nullptr, 4},
                                           GameCase{"F5", nullptr, 5}, GameCase{"F6", nullptr, 6},
                                           GameCase{"F7", nullptr, 7}),
                         [](const ::testing::TestParamInfo<GameCase>& game) {
                           return std::string(game.param.name);
                         });

}  // namespace
}  // namespace zephyrion::look

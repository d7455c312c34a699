// The frame tick: pause and resume, errors inside a tick, life icons, and the loading
// of the game's files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/formats/enhanced_sounds.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/lookup_error.hpp"
#include "platform/surface.hpp"
#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

using testing::Count;
using testing::HasText;
using Kind = HostEvent::Kind;

class TickTest : public testing::GameTest {};

TEST_F(TickTest, TabPausesAfterMovingThatTickAndAClickResumes) {
  Start(1);
  Hold(kPauseButton);
  TPlayer* ship = Form().PlayerRef.get();
  Host().TakeEvents();
  Tick();  // the pausing tick still moves the game and shows "PAUSE" over its picture
  EXPECT_FALSE(Form().DXTimer.Enabled());
  EXPECT_EQ(Host().Caption(), "PAUSE");
  EXPECT_TRUE(HasText(Host().TakeEvents(), "PAUSE", 170, 200));
  const double alpha = ship->Alpha;
  EXPECT_FALSE(Sim().Step()) << "no tick comes while paused";
  EXPECT_EQ(ship->Alpha, alpha);
  Host().Click();
  EXPECT_EQ(Host().Caption(), "Zephyrion");
  EXPECT_TRUE(Sim().Step());
}

TEST_F(TickTest, TabStillHeldAtTheResumePausesAgain) {
  Start(1);
  Hold(kPauseButton, 2);  // the second tick pauses; its input still holds Tab
  Host().Click();
  Tick();
  EXPECT_FALSE(Form().DXTimer.Enabled());
}

TEST_F(TickTest, TabAgainWhilePausedResumesAndIsSeenOnlyOnceLetGo) {
  Start(1);
  Hold(kPauseButton);
  Tick(3);  // the pausing tick, then frame slots of the pause
  ASSERT_FALSE(Form().DXTimer.Enabled());
  Host().TakeEvents();
  Hold(kPauseButton);  // pressed again: the game resumes, and does not see the key
  EXPECT_TRUE(Form().DXTimer.Enabled());
  EXPECT_EQ(Host().Caption(), "Zephyrion");
  EXPECT_FALSE(Form().DXInput1.States.Has(kPauseButton));
  Hold(kPauseButton, 30);
  EXPECT_TRUE(Form().DXTimer.Enabled()) << "a Tab still held after the resume pauses nothing";
  Tick();
  Hold(kPauseButton, 2);  // let go and pressed again: the game sees it and pauses
  EXPECT_FALSE(Form().DXTimer.Enabled());
}

TEST_F(TickTest, TabHeldThroughThePausingTickStillResumesByTabAgain) {
  Start(1);
  Hold(kPauseButton, 6);  // a press as long as a player's: the pausing tick reads it too
  Tick(3);
  ASSERT_FALSE(Form().DXTimer.Enabled());
  Hold(kPauseButton, 6);  // pressed again, and held as long
  Tick(30);
  EXPECT_TRUE(Form().DXTimer.Enabled()) << "the pausing tick's Tab paused it again";
}

TEST_F(TickTest, KeysPressedWhilePausedNeverReachTheGame) {
  Start(1);
  Hold(kPauseButton);
  Tick(2);
  Hold(kQuitButton);  // a tap of Esc during the pause
  Tick();
  Hold(kBombButton, 3);  // and the bomb, still held at the click
  InputStates bomb;
  bomb.Set(kBombButton);
  Host().Click();
  Tick(5, bomb);
  EXPECT_TRUE(State().Playing) << "the Esc of the pause did not end the game on the click";
  EXPECT_FALSE(Form().DXInput1.States.Has(kBombButton));
  EXPECT_TRUE(State().BombReady);
}

TEST_F(TickTest, AClickWhileRunningChangesNothing) {
  Start(1);
  Host().Click();
  EXPECT_EQ(Host().Caption(), "Zephyrion");
  EXPECT_TRUE(Sim().Step());
}

TEST_F(TickTest, FocusLossStopsTicksAndAPauseOutlastsIt) {
  Start(1);
  Host().SetFocus(false);
  EXPECT_FALSE(Sim().Step());
  Host().SetFocus(true);
  EXPECT_TRUE(Sim().Step());
  Hold(kPauseButton);
  Tick();
  Host().SetFocus(false);
  Host().SetFocus(true);
  EXPECT_FALSE(Sim().Step()) << "coming back does not restart a paused game";
}

// A sprite whose every move fails as a missing image would.
struct Broken : TSprite {
  using TSprite::TSprite;
  void OnMove(int32_t) override { throw LookupError("画像 'Nothing' が見つかりません"); }
};

TEST_F(TickTest, AnErrorEndsItsTickAndIsReportedOnceWhileItLasts) {
  Start(1);
  Spawn<Broken>(&Engine());
  Host().TakeEvents();
  Tick(30);
  const auto events = Host().TakeEvents();
  EXPECT_EQ(Count(events, Kind::Error, "画像 'Nothing' が見つかりません"), 1);
  EXPECT_EQ(Count(events, Kind::Text, "SCORE:0"), 0) << "the rest of each failing tick is skipped";
}

// The mean brightness of the last frame, 0..1.
double Brightness(const Surface& surface) {
  double sum = 0;
  for (int32_t y = 0; y < surface.Height(); ++y) {
    for (int32_t x = 0; x < surface.Width(); ++x) {
      const Rgb c = surface.PixelAt(x, y);
      sum += (c.r + c.g + c.b) / (3 * 255.0);
    }
  }
  return sum / (surface.Width() * surface.Height());
}

TEST_F(TickTest, TheBombFlashesTheWholePictureOrWithReducedFlashesVeilsItAndFades) {
  for (bool reduced : {false, true}) {
    Form().SetReducedFlashes(reduced);
    Start(1);
    Tick(5);
    const double before = Brightness(Host().BackSurface());
    Hold(kBombButton);
    while (!State().BombBlast && State().Playing)
      Tick();
    std::vector<double> frames = {Brightness(Host().BackSurface())};
    for (int i = 0; i < 6; ++i) {
      Tick();
      frames.push_back(Brightness(Host().BackSurface()));
    }
    if (!reduced) {
      EXPECT_GT(frames[0], 0.5) << "the full flash";
      EXPECT_LT(frames[1], before + 0.05) << "for one tick";
    } else {
      EXPECT_LT(frames[0], 0.3) << "at no more than half the full flash's brightness";
      for (size_t i = 1; i < 5; ++i)
        EXPECT_LT(frames[i], frames[i - 1]) << "fading, frame " << i;
      EXPECT_LT(frames[5], before + 0.02) << "gone after five frames";
    }
    Hold(kQuitButton);
    Tick(2);
  }
}

TEST_F(TickTest, LifeIconsShowForOneToFiveShips) {
  Start(1);
  const TPictureCollectionItem& icon = Form().DXImageList1.ImageAt(2);
  auto iconsDrawn = [&] {
    int drawn = 0;
    for (int i = 0; i < 5; ++i) {
      bool any = false;
      for (int x = 0; x < icon.ItemWidth() && !any; ++x) {
        for (int y = 0; y < icon.ItemHeight() && !any; ++y) {
          any = !(Form().DXDraw.BackSurface().PixelAt(25 * i + x, 478 - 18 + y) == Rgb{0, 0, 0});
        }
      }
      drawn += any;
    }
    return drawn;
  };
  for (int lives : {5, 1, 0, -1, 6}) {
    State().Lives = static_cast<int8_t>(lives);
    Tick();
    EXPECT_EQ(iconsDrawn(), lives >= 1 && lives <= 5 ? lives : 0) << lives;
  }
}

// The Data folder, copied so that one file can be taken away or spoilt.
class LoadFailureTest : public ::testing::Test {
 protected:
  LoadFailureTest()
      : dir_(std::filesystem::temp_directory_path() / ("data-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(testing::DataDir(), dir_);
  }
  ~LoadFailureTest() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(LoadFailureTest, AMissingOrSpoiltFileShowsOneMessageAndCloses) {
  struct Case {
    const char* file;
    bool remove;
    int imagesLoaded;
  };
  for (const Case& c : {Case{"BGM1.mp3", true, 0}, Case{"Sounds.dxw", true, 6},
                        Case{"Images2.dxg", false, 1}, Case{"BGM3.mp3", false, 0}}) {
    std::filesystem::copy(testing::DataDir(), dir_,
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    if (c.remove) {
      std::filesystem::remove(dir_ / c.file);
    } else {
      WriteFileBytes(dir_ / c.file, std::vector<uint8_t>{1, 2, 3, 4});
    }
    Simulation sim({.dataDir = dir_});
    TForm1& form = sim.Form();
    EXPECT_TRUE(form.LoadFailed) << c.file;
    const auto events = sim.Host().TakeEvents();
    EXPECT_EQ(Count(events, Kind::Message, "データの読み込みに失敗しました。"), 1) << c.file;
    EXPECT_EQ(Count(events, Kind::Close), 1) << c.file << ": closed when the window became active";
    const int loaded = (form.DXImageList1.Count() > 0) + (form.DXImageList2.Count() > 0) +
                       (form.DXImageList3.Count() > 0) + (form.lasttr.Count() > 0) +
                       (form.LastImageList.Count() > 0) + (form.SystemImageList.Count() > 0);
    EXPECT_EQ(loaded, c.imagesLoaded) << c.file;
    EXPECT_FALSE(sim.Step()) << "no tick touches what failed to load";
  }
}

// The enhanced look's sound list is no file of the game's own: without it the ten files
// load and the game runs.
TEST_F(LoadFailureTest, WithoutTheEnhancedSoundsEverythingElseLoads) {
  std::filesystem::remove(dir_ / kEnhancedSoundsFile);
  Simulation sim({.dataDir = dir_});
  EXPECT_FALSE(sim.Form().LoadFailed);
  EXPECT_EQ(Count(sim.Host().TakeEvents(), Kind::Message), 0);
  EXPECT_EQ(sim.Form().DXWaveList.Count(), 3);
  EXPECT_TRUE(sim.Step());
}

}  // namespace
}  // namespace zephyrion

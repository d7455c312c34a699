// Options over the frozen title: it opens on the title alone, nothing ticks while it is up
// and nothing pressed in it reaches the game; each entry changes what it says at once, and
// settings.ini keeps it beside the player's own lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/screens/screens.hpp"
#include "platform/storage.hpp"
#include "tests/support/game_fixture.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

// What the window host hands a panel for these keys of the keyboard.
PanelInput Pressed(PanelKey key) {
  return PanelInput::Button(key);
}
PanelInput Letter(char letter, PanelKey key = PanelKey::Key) {
  return {key, letter, std::string(1, static_cast<char>(letter - 'a' + 'A'))};
}

// Records each tick's LagCount.
struct Lags : RunObserver {
  void Ticked(int32_t lag, const InputStates&, JoystickPosition) override { seen.push_back(lag); }
  std::vector<int32_t> seen;
};

class OptionsPanelTest : public testing::GameTest {
 protected:
  OptionsPanelTest()
      : home_(fs::temp_directory_path() / ("options-" + std::to_string(::getpid()))),
        storage_(home_ / "data", home_ / "config") {
    fs::create_directories(home_ / "config");
  }
  ~OptionsPanelTest() override { fs::remove_all(home_); }

  void Press(const PanelInput& input) { Host().PressInPanel(input); }
  void Press(PanelKey key, int times = 1) {
    for (int i = 0; i < times; ++i)
      Press(Pressed(key));
  }
  void Open() {
    Host().PressScreenKey(ScreenKey::Options);
    ASSERT_TRUE(Host().PanelOpen());
  }
  std::string File() const {
    std::ifstream in(storage_.Describe(StoredItem::Settings));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path home_;
  XdgStorage storage_;
  Screens screens_{Host(), Form(), storage_};
};

TEST_F(OptionsPanelTest, OpensOnTheTitleAloneAndNoTickRunsWhileItIsUp) {
  Tick();
  Lags lags;
  Form().AddObserver(&lags);
  Open();
  Tick(300);  // five seconds with the panel up
  EXPECT_TRUE(lags.seen.empty()) << "a tick ran behind the panel";
  Press(PanelKey::Back);
  EXPECT_FALSE(Host().PanelOpen());
  Tick();
  ASSERT_EQ(lags.seen.size(), 1u);
  EXPECT_LE(lags.seen[0], 17) << "the first tick counts from the closing";
  Form().RemoveObserver(&lags);

  Start(1);
  Host().PressScreenKey(ScreenKey::Options);
  EXPECT_FALSE(Host().PanelOpen()) << "in a game";
  Hold(kPauseButton);
  Tick();
  Host().PressScreenKey(ScreenKey::Options);
  EXPECT_FALSE(Host().PanelOpen()) << "paused";
}

TEST_F(OptionsPanelTest, WhatIsPressedInThePanelNeverReachesTheGame) {
  Tick();
  Open();
  Hold(kFireButton, 10);  // Z held while the panel is up, still held as it closes
  Press(PanelKey::Back);
  Hold(kFireButton, 5);
  Tick(5);  // and let go: no release of fire that the title has seen
  EXPECT_FALSE(State().Playing);
  EXPECT_FALSE(Host().Closing()) << "the Esc that closed the panel ended nothing";
}

TEST_F(OptionsPanelTest, EachEntryHoldsAtOnceAndTheFileKeepsThePlayersOwnLines) {
  std::ofstream(storage_.Describe(StoredItem::Settings))
      << "# my own settings\nmusic_volume = 80\nsome_day = later\n";
  Host().SetGains({.music = 80});
  Tick();
  Open();
  Press(PanelKey::Left);  // music volume
  EXPECT_EQ(Host().Gains().music, 70) << "heard at once";
  Press(PanelKey::Down);
  Press(PanelKey::Left, 12);  // effects volume, down to nothing and no further
  EXPECT_EQ(Host().Gains().effects, 0);
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // mute
  EXPECT_TRUE(Host().Gains().muted);
  Press(PanelKey::Down);
  Press(PanelKey::Right);  // look
  EXPECT_EQ(Form().Options().look, Look::Enhanced);
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // shake
  EXPECT_FALSE(Form().Options().shake);
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // the bomb's flash
  EXPECT_TRUE(Form().Options().reducedFlashes);
  Press(PanelKey::Down);
  Press(PanelKey::Right);  // the window: twice, then as large as fits
  EXPECT_EQ(Host().WindowScale(), 2);
  Press(PanelKey::Right);
  EXPECT_EQ(Host().WindowScale(), 0);
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // full screen
  EXPECT_TRUE(Host().FullScreen());
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // language
  EXPECT_EQ(Form().Options().language, Language::English);
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // the frame rate
  EXPECT_TRUE(Form().Options().showFrameRate);
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);  // up: the next key pressed is added
  Press(Letter('w'));
  Press(PanelKey::Confirm);
  Press(Letter('z', PanelKey::Confirm));  // fire's own key: refused
  Press(PanelKey::Confirm);
  Press(PanelKey::Back);  // waiting for a key: Esc only stops waiting
  EXPECT_EQ(Host().ExtraKeys(), (std::vector<ExtraKey>{{'w', InputState::Up}}));
  Press(PanelKey::Down);
  Press(PanelKey::Confirm);
  Press(Letter('s'));  // down
  Press(PanelKey::Remove);
  EXPECT_EQ(Host().ExtraKeys(), (std::vector<ExtraKey>{{'w', InputState::Up}}));
  Press(PanelKey::Back);
  EXPECT_FALSE(Host().PanelOpen());

  EXPECT_EQ(File(),
            "# my own settings\n"
            "music_volume = 70\n"
            "some_day = later\n"
            "effects_volume = 0\n"
            "mute = true\n"
            "look = enhanced\n"
            "shake = false\n"
            "flashes = reduced\n"
            "scale = auto\n"
            "fullscreen = true\n"
            "language = en\n"
            "show_fps = true\n"
            "up = W\n"
            "down = \n");
}

TEST_F(OptionsPanelTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheValuesHoldForTheRun) {
  fs::remove_all(home_ / "config");
  std::ofstream(home_ / "config") << "a file where the folder should be";
  Tick();
  Open();
  ::testing::internal::CaptureStderr();
  Press(PanelKey::Left);
  Press(PanelKey::Left);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Host().Gains().music, 80);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("the settings cannot be saved"), std::string::npos) << said;
}

}  // namespace
}  // namespace zephyrion

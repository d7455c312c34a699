// A player with a game controller and nothing else, in the game's real window on the X server
// that controller_test.sh starts: Back opens Options on the title, the d-pad turns the music
// down, B closes it, A starts a game, the d-pad steers the ship, Start pauses and resumes.
// The controller is one of SDL's virtual devices, which SDL takes for a game controller of
// its own accord: each press travels as a real pad's does, through SDL's events, the window
// host, the options panel and the form's ticks. The loop runs frame by frame as the game's
// own does; every wait is bounded by a count of frames (a busy machine makes each frame
// longer, not the count), the wait for the focus by a deadline.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/main_form.hpp"
#include "app/screens/screens.hpp"
#include "platform/sdl_host.hpp"
#include "platform/settings.hpp"
#include "platform/storage.hpp"
#include "tests/support/data_dir.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// More frames than anything awaited takes: an event is handled in the next frame, and the
// game ticks in every frame or every other.
constexpr int kFrameBound = 120;
constexpr uint32_t kFocusDeadlineMs = 10'000;
// How far a steered ship goes within the frames waited, however short their ticks (a tick of
// 1 ms moves it a quarter of a pixel, one of the game's pace four pixels).
constexpr double kShipStep = 10;

// A folder of its own for the settings, gone with the test.
struct TemporaryFolder {
  TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "zephyrion-controller-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    path = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  std::filesystem::path path;
};

// The game as app/main.cpp puts it together, with its settings in a folder of its own.
struct Game {
  Game()
      : storage(folder.path / "data", folder.path / "config"),
        settings(LoadSettings(storage)),
        host(WindowOptionsOf(settings, storage)),
        form(host, {.dataDir = testing::DataDir(),
                    .seed = 1,
                    .storage = &storage,
                    .look = settings.look,
                    .shake = settings.shake,
                    .showFrameRate = settings.showFrameRate,
                    .language = settings.language}),
        screens(host, form, storage) {}

  TemporaryFolder folder;  // first made, last gone
  XdgStorage storage;
  Settings settings;
  SdlHost host;
  TForm1 form;
  Screens screens;
};

// A pad plugged in while the game runs.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ >= 0) instance_ = SDL_JoystickGetDeviceInstanceID(device_);
  }
  ~VirtualPad() {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  int Device() const { return device_; }
  // The pad as the game opened it; nullptr until it has.
  SDL_GameController* Opened() const { return SDL_GameControllerFromInstanceID(instance_); }
  // SDL reads the new state in the next frame's events.
  void Press(SDL_GameControllerButton button) { Set(button, SDL_PRESSED); }
  void Release(SDL_GameControllerButton button) { Set(button, SDL_RELEASED); }

 private:
  void Set(SDL_GameControllerButton button, Uint8 state) {
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(instance_), button, state);
  }

  int device_ = -1;
  SDL_JoystickID instance_ = -1;
};

class ControllerPlayer : public ::testing::Test {
 protected:
  // The sound device plays into nothing.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // Runs frames until `done` holds, `frames` of them at most; whether it held.
  bool Until(const std::function<bool()>& done, int frames = kFrameBound) {
    for (int i = 0; i < frames && !done(); ++i)
      game.host.RunFrame();
    return done();
  }
  // Runs `frames` frames; how many of them ticked.
  int TicksIn(int frames) {
    int ticks = 0;
    for (int i = 0; i < frames; ++i)
      ticks += game.host.RunFrame() ? 1 : 0;
    return ticks;
  }
  // Runs frames until `ticks` ticks have run, kFrameBound more frames at most; how many ran.
  int Ticks(int ticks) {
    int ran = 0;
    for (int frame = 0; frame < ticks + kFrameBound && ran < ticks; ++frame)
      ran += game.host.RunFrame() ? 1 : 0;
    return ran;
  }
  bool Paused() const { return !game.form.DXTimer.Enabled(); }
  double ShipX() const {
    const TPlayer* ship = game.form.PlayerRef.get();
    return ship ? ship->X : -1;
  }
  std::string SettingsFile() const {
    std::ifstream file(game.folder.path / "config" / "settings.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Waits until the window has the keyboard focus and the game ticks. Where no window
  // manager runs, SDL gives its window the focus as it shows it; SDL reports the focus
  // 200 ms after the X server does, later on a busy machine.
  bool Focused() {
    const uint32_t deadline = SDL_GetTicks() + kFocusDeadlineMs;
    while (!game.form.DXTimer.Running() && SDL_GetTicks() < deadline)
      game.host.RunFrame();
    return game.form.DXTimer.Running();
  }

  Game game;
};

TEST_F(ControllerPlayer, PlaysWithoutKeyboardOrMouse) {
  ASSERT_EQ(std::string(SDL_GetCurrentVideoDriver()), "x11") << "the real window";
  ASSERT_FALSE(game.form.LoadFailed);
  game.host.RunFrame();  // the first picture; the controllers are looked for after it
  VirtualPad pad;
  ASSERT_GE(pad.Device(), 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(pad.Device())) << "read by the controller's layout";
  ASSERT_TRUE(Until([&] { return pad.Opened() != nullptr; })) << "the game did not open the pad";
  ASSERT_TRUE(Focused()) << "the window never got the keyboard focus";

  // The title.
  ASSERT_EQ(Ticks(10), 10);
  EXPECT_FALSE(game.form.State.Playing);
  EXPECT_EQ(game.host.Gains().music, 100);

  // Back opens Options, over the title, which stops ticking.
  pad.Press(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_TRUE(Until([&] { return game.host.PanelOpen(); })) << "Back did not open Options";
  pad.Release(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(TicksIn(10), 0) << "the title ticked behind Options";

  // The d-pad's left turns the music, the first entry, down a step, heard and kept at once.
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  ASSERT_TRUE(Until([&] { return game.host.Gains().music != 100; })) << "the volume stayed";
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(TicksIn(5), 0);
  EXPECT_EQ(game.host.Gains().music, 90) << "one press, one step";
  EXPECT_NE(SettingsFile().find("music_volume = 90\n"), std::string::npos) << SettingsFile();

  // Two steps down, A switches Mute, once a press (SDL tells a controller's A as a
  // joystick's first button too, which must not confirm again).
  for (int step = 0; step < 2; ++step) {
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(TicksIn(2), 0);
    pad.Release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(TicksIn(2), 0);
  }
  for (const bool muted : {true, false}) {
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Until([&] { return game.host.Gains().muted == muted; })) << "A did not switch Mute";
    pad.Release(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(TicksIn(5), 0);
    EXPECT_EQ(game.host.Gains().muted, muted) << "one press, one switch";
  }

  // B closes it: the title ticks on, and no game starts.
  pad.Press(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(Until([&] { return !game.host.PanelOpen(); })) << "B did not close Options";
  pad.Release(SDL_CONTROLLER_BUTTON_B);
  ASSERT_EQ(Ticks(10), 10) << "the title did not tick again";
  EXPECT_FALSE(game.form.State.Playing);
  EXPECT_EQ(game.host.Gains().music, 90);

  // A starts a game once it is let go.
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(Ticks(3), 3);
  EXPECT_FALSE(game.form.State.Playing) << "a game started with A still held";
  pad.Release(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Until([&] { return game.form.State.Playing; })) << "A started no game";
  ASSERT_NE(game.form.PlayerRef.get(), nullptr);

  // The d-pad steers the ship.
  const double start = ShipX();
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_TRUE(Until([&] { return ShipX() >= start + kShipStep; }))
      << "the ship went from " << start << " to " << ShipX() << " with right held";
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

  // Start, pressed as a player presses it (still held in the tick that pauses), pauses in
  // the next tick, and nothing ticks until it is pressed again.
  pad.Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Until([&] { return Paused(); })) << "Start did not pause";
  pad.Release(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(game.host.Caption(), "PAUSE");
  const double paused = ShipX();
  EXPECT_EQ(TicksIn(30), 0) << "the game ticked while paused";
  EXPECT_EQ(ShipX(), paused);

  // Start again resumes; held on, it does not pause again.
  pad.Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Until([&] { return !Paused(); })) << "Start did not resume";
  EXPECT_EQ(game.host.Caption(), "Zephyrion");
  EXPECT_EQ(Ticks(30), 30) << "Start held after the resume paused the game again";
  EXPECT_FALSE(Paused());
  pad.Release(SDL_CONTROLLER_BUTTON_START);

  // A second of play, at the game's pace, the ship steered to the left.
  const double resumed = ShipX();
  const uint32_t playFrom = SDL_GetTicks();
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Ticks(60), 60);
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_GE(SDL_GetTicks() - playFrom, 750u) << "60 ticks came faster than 60 a second";
  EXPECT_TRUE(game.form.State.Playing);
  EXPECT_FALSE(Paused());
  EXPECT_LE(ShipX(), resumed - kShipStep) << "the d-pad did not steer after the resume";
}

}  // namespace
}  // namespace zephyrion

// The input states: names, the key table, the joystick's scaling and dead zone, and the
// window host's keyboard and joystick (on SDL's dummy video driver with a virtual stick).
#include "platform/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/key_bindings.hpp"
#include "platform/message_panel.hpp"
#include "platform/sdl_host.hpp"

namespace zephyrion {
namespace {

TEST(InputStates, NamesRoundTrip) {
  for (int i = 0; i < kInputStateCount; ++i) {
    const auto state = static_cast<InputState>(i);
    EXPECT_EQ(InputStateFromName(InputStateName(state)), state);
  }
  EXPECT_EQ(InputStateName(Button(32)), "Button32");
  for (const char* bad : {"Button0", "Button33", "button1", "Button01", "Up ", ""}) {
    EXPECT_FALSE(InputStateFromName(bad)) << bad;
  }
}

TEST(KeyBindings, EachKeyTurnsOnItsStates) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::vector<InputState> states;
  };
  const Case cases[] = {
      {SDLK_k, SDL_SCANCODE_K, {InputState::Up}},
      {SDLK_UP, SDL_SCANCODE_UP, {InputState::Up}},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, {InputState::Up}},
      {SDLK_UP, SDL_SCANCODE_KP_8, {InputState::Up}},  // keypad with Num Lock off
      {SDLK_j, SDL_SCANCODE_J, {InputState::Down}},
      {SDLK_h, SDL_SCANCODE_H, {InputState::Left}},
      {SDLK_KP_6, SDL_SCANCODE_KP_6, {InputState::Right}},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, {Button(1)}},
      {SDLK_z, SDL_SCANCODE_Z, {Button(1)}},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, {Button(2)}},
      {SDLK_x, SDL_SCANCODE_X, {Button(2)}},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, {Button(3)}},
      {SDLK_7, SDL_SCANCODE_7, {Button(7)}},
      {SDLK_1, SDL_SCANCODE_1, {Button(8)}},
      {SDLK_TAB, SDL_SCANCODE_TAB, {Button(10)}},
      {SDLK_F1, SDL_SCANCODE_F1, {Button(21)}},
      {SDLK_F2, SDL_SCANCODE_F2, {Button(9), Button(22)}},
      {SDLK_F7, SDL_SCANCODE_F7, {Button(27)}},
      {SDLK_F11, SDL_SCANCODE_F11, {}},
      {SDLK_a, SDL_SCANCODE_A, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatesOfKey(c.key, c.scancode), c.states) << SDL_GetKeyName(c.key);
  }
}

TEST(Joystick, AxesScaleToAHundredWithADeadZoneOfHalfTheHalfRange) {
  struct Case {
    int raw, scaled;
  };
  for (const Case& c : {Case{0, 0}, Case{16000, 0}, Case{-16000, 0}, Case{32767, 100},
                        Case{-32768, -100}, Case{24576, 50}, Case{-24576, -50}}) {
    EXPECT_EQ(ScaleJoystickAxis(c.raw), c.scaled) << c.raw;
  }
}

TEST(Joystick, DirectionsAndButtonsTurnOnStates) {
  const InputStates s = JoystickStates({-30, 60}, 0b101);
  EXPECT_TRUE(s.Has(InputState::Left));
  EXPECT_TRUE(s.Has(InputState::Down));
  EXPECT_FALSE(s.Has(InputState::Right));
  EXPECT_FALSE(s.Has(InputState::Up));
  EXPECT_TRUE(s.Has(Button(1)));
  EXPECT_FALSE(s.Has(Button(2)));
  EXPECT_TRUE(s.Has(Button(3)));
}

// The window host on SDL's dummy video driver, which needs no display.
void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL drops joystick motion while no window has the real keyboard focus, which the
  // dummy window never gets.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

// The first picture waits for neither the controllers nor the sound device.
TEST(WindowHost, StartsControllersAndSoundOnceItsFirstPictureIsShown) {
  UseDummyDrivers();
  constexpr Uint32 kLater = SDL_INIT_AUDIO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
  SdlHost host({});
  EXPECT_EQ(SDL_WasInit(kLater), 0u);
  EXPECT_TRUE(host.Audio().Initialized()) << "the game prepares its sounds meanwhile";
  host.RunFrame();
  EXPECT_EQ(SDL_WasInit(kLater), kLater);
  EXPECT_TRUE(host.Audio().Initialized());
}

class WindowHostInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseDummyDrivers(); }
  // The host looks for controllers once it has shown its first picture.
  explicit WindowHostInput(WindowOptions options = {}) : host(std::move(options)) {
    host.RunFrame();
    Focus();
  }

  void Push(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  void Focus() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    host.PumpEvents();
  }
  InputStates Read() {
    host.PumpEvents();
    InputStates s;
    JoystickPosition j;
    host.ReadInput(s, j);
    joystick = j;
    return s;
  }

  void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  SdlHost host;
  JoystickPosition joystick;
};

TEST_F(WindowHostInput, AQuickTapStillReadsAsHeldOnce) {
  Push(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
  Push(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE);
  EXPECT_TRUE(Read().Has(Button(1)));
  EXPECT_FALSE(Read().Has(Button(1)));
}

TEST_F(WindowHostInput, AHeldKeyReadsUntilReleasedAndNothingReadsWithoutTheFocus) {
  Push(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
  EXPECT_TRUE(Read().Has(InputState::Left));
  EXPECT_TRUE(Read().Has(InputState::Left));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  EXPECT_TRUE(Read().Empty());
  Focus();
  EXPECT_TRUE(Read().Empty()) << "a key held when the focus left is forgotten";
}

TEST_F(WindowHostInput, AJoystickPluggedInWhileRunningIsPickedUp) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  desc.naxes = 2;
  desc.nbuttons = 4;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(device)) << "read by its raw numbers";
  Read();  // the device-added event opens it
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  SDL_JoystickSetVirtualAxis(stick, 1, -8000);
  SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
  SDL_JoystickUpdate();
  const InputStates s = Read();
  EXPECT_EQ(joystick, (JoystickPosition{100, 0}));
  EXPECT_TRUE(s.Has(InputState::Right));
  EXPECT_FALSE(s.Has(InputState::Up)) << "inside the dead zone";
  EXPECT_TRUE(s.Has(Button(2)));
  SDL_JoystickDetachVirtual(device);
}

TEST_F(WindowHostInput, AGameControllerWorksByItsLayout) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(device));
  Read();
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  struct Case {
    int button;
    InputState state;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_A, Button(1)}, Case{SDL_CONTROLLER_BUTTON_B, Button(2)},
        Case{SDL_CONTROLLER_BUTTON_START, Button(10)},
        Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputState::Left},
        Case{SDL_CONTROLLER_BUTTON_DPAD_UP, InputState::Up}}) {
    SDL_JoystickSetVirtualButton(stick, c.button, SDL_PRESSED);
    SDL_JoystickUpdate();
    EXPECT_TRUE(Read().Has(c.state)) << c.button;
    SDL_JoystickSetVirtualButton(stick, c.button, SDL_RELEASED);
    SDL_JoystickUpdate();
    EXPECT_FALSE(Read().Has(c.state)) << c.button;
  }
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickUpdate();
  const InputStates s = Read();
  EXPECT_FALSE(s.Has(Button(3))) << "the west button is no Esc";
  EXPECT_TRUE(s.Has(InputState::Down));
  EXPECT_EQ(joystick, (JoystickPosition{0, 100}));
  SDL_JoystickDetachVirtual(device);
  EXPECT_TRUE(Read().Empty()) << "unplugged";
}

// The message box takes every key, button and click until it is closed, and the game
// never sees the one that closed it (Enter would also bomb, Space start a game).
TEST_F(WindowHostInput, TheMessageBoxKeepsItsKeysFromTheGame) {
  for (const SDL_Keycode closing : {SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE}) {
    Push(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);
    Push(SDL_KEYDOWN, closing, SDL_GetScancodeFromKey(closing));
    host.ShowMessage("HIGHSCORE!", false, {});
    EXPECT_FALSE(host.Closing());
    Push(SDL_KEYUP, closing, SDL_GetScancodeFromKey(closing));
    EXPECT_TRUE(Read().Empty()) << SDL_GetKeyName(closing);
  }
  // A click beside the button leaves the box up; one on OK closes it.
  const MessagePanel panel(host.Text(), "HIGHSCORE!", false);
  const Rect& ok = panel.OkButton();
  Click(ok.Left - 5, ok.Top);
  Click((ok.Left + ok.Right) / 2, (ok.Top + ok.Bottom) / 2);
  host.ShowMessage("HIGHSCORE!", false, {});
  EXPECT_TRUE(Read().Empty());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  host.ShowMessage("HIGHSCORE!", false, {});
  EXPECT_TRUE(host.Closing()) << "closing the window inside the box ends the program";
}

// A USB pad that SDL's own list does not have.
constexpr const char* kHomemadePad = "03000000aa1200003412000000000000";

// The window host with the extra keys and the controller mappings of a settings folder.
class WindowHostWithExtraKeys : public WindowHostInput {
 protected:
  WindowHostWithExtraKeys()
      : WindowHostInput({.extraKeys = {{SDLK_w, InputState::Up}},
                         .controllerMappings = std::string(kHomemadePad) +
                                               ",Homemade pad,a:b0,b:b1,start:b7,leftx:a0,"
                                               "lefty:a1,platform:Linux,\n"}) {}
};

TEST_F(WindowHostWithExtraKeys, TheSettingsKeysWorkBesideTheGameOwn) {
  Push(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W);
  EXPECT_TRUE(Read().Has(InputState::Up));
  Push(SDL_KEYUP, SDLK_w, SDL_SCANCODE_W);
  Push(SDL_KEYDOWN, SDLK_k, SDL_SCANCODE_K);
  EXPECT_TRUE(Read().Has(InputState::Up));
}

// The mappings of the settings folder are added to those SDL knows, so that a pad SDL
// has never heard of reads by the game-controller layout.
TEST_F(WindowHostWithExtraKeys, ControllerMappingsOfTheSettingsFolderAreKnown) {
  const SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString(kHomemadePad);
  char* mapping = SDL_GameControllerMappingForGUID(guid);
  ASSERT_NE(mapping, nullptr) << SDL_GetError();
  EXPECT_NE(std::string(mapping).find("Homemade pad"), std::string::npos) << mapping;
  SDL_free(mapping);
}

}  // namespace
}  // namespace zephyrion

#include "platform/sdl_host.hpp"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/frame_timer.hpp"
#include "platform/message_panel.hpp"
#include "platform/sdl_audio.hpp"
#include "platform/sdl_devices.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"
#include "platform/x11_connection.hpp"

namespace zephyrion {
namespace {

constexpr int kPlayfieldWidth = 392;
constexpr int kPlayfieldHeight = 478;
constexpr const char* kTitle = "Zephyrion";

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// SDL falls back on a driver that shows nothing (offscreen) when no display answers, and
// the game would run unseen until killed. Unless SDL_VIDEODRIVER names a driver, only a
// driver with a real display will do; without one, SDL's reasons are reported.
void StartVideo() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot open a display");
    return;
  }
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
    if (!reasons.empty()) reasons += "; ";
    // Wayland finds its socket in XDG_RUNTIME_DIR, and without one would only print a
    // line of its own.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (driver == "wayland" && std::getenv("XDG_RUNTIME_DIR") == nullptr &&
        (wayland == nullptr || wayland[0] != '/')) {
      reasons += "wayland: XDG_RUNTIME_DIR is not set";
      continue;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    reasons += SDL_GetError();
  }
  const char* display = std::getenv("DISPLAY");
  throw std::runtime_error("cannot open a display (DISPLAY is " +
                           (display ? "'" + std::string(display) + "'" : std::string("not set")) +
                           "): " + reasons);
}

uint64_t Microseconds() {
  return SDL_GetPerformanceCounter() * 1'000'000 / SDL_GetPerformanceFrequency();
}

// The full-screen mode: exactly 800 x 600 at 32 bits, else the smallest mode of at least
// that size, one of 4:3 when there is one.
bool ChooseFullScreenMode(int display, SDL_DisplayMode& chosen) {
  bool found = false;
  bool foundFourThree = false;
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w < 800 || mode.h < 600 || SDL_BITSPERPIXEL(mode.format) < 24) continue;
    if (mode.w == 800 && mode.h == 600) {
      chosen = mode;
      return true;
    }
    const bool fourThree = mode.w * 3 == mode.h * 4;
    const bool better = !found || (fourThree && !foundFourThree) ||
                        (fourThree == foundFourThree && mode.w * mode.h < chosen.w * chosen.h);
    if (better) {
      chosen = mode;
      found = true;
      foundFourThree = fourThree;
    }
  }
  return found;
}

// Whether the user's session bus listens where libdbus looks when no address is given.
bool SessionBusListens() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat info {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The panel's meaning of a key: the game's directions, the keys that confirm and go back.
PanelKey PanelKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_k:
    case SDLK_KP_8:
      return PanelKey::Up;
    case SDLK_DOWN:
    case SDLK_j:
    case SDLK_KP_2:
      return PanelKey::Down;
    case SDLK_LEFT:
    case SDLK_h:
    case SDLK_KP_4:
      return PanelKey::Left;
    case SDLK_RIGHT:
    case SDLK_l:
    case SDLK_KP_6:
      return PanelKey::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_z:
    case SDLK_SPACE:
      return PanelKey::Confirm;
    case SDLK_ESCAPE:
    case SDLK_x:
      return PanelKey::Back;
    case SDLK_DELETE:
    case SDLK_BACKSPACE:
      return PanelKey::Remove;
    default:
      return PanelKey::Key;
  }
}

// O opens the options, R the replays, P practice.
std::optional<ScreenKey> ScreenKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_o:
      return ScreenKey::Options;
    case SDLK_r:
      return ScreenKey::Replays;
    case SDLK_p:
      return ScreenKey::Practice;
    default:
      return std::nullopt;
  }
}

// A controller's d-pad moves through a panel, south confirms, east and Back go back, west
// removes.
std::optional<PanelKey> PanelKeyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PanelKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PanelKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PanelKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PanelKey::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return PanelKey::Confirm;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return PanelKey::Back;
    case SDL_CONTROLLER_BUTTON_X:
      return PanelKey::Remove;
    default:
      return std::nullopt;
  }
}

}  // namespace

WindowOptions WindowOptionsOf(const Settings& settings, Storage& storage) {
  return {.scale = settings.scale.value_or(1),
          .gains = {.music = settings.musicVolume,
                    .effects = settings.effectsVolume,
                    .muted = settings.mute},
          .extraKeys = settings.extraKeys,
          .controllerMappings = LoadControllerMappings(storage)};
}

int LargestFittingScale(int usableWidth, int usableHeight) {
  const int scale = std::min(usableWidth / kPlayfieldWidth, usableHeight / kPlayfieldHeight);
  return scale < 1 ? 1 : scale;
}

SdlHost::SdlHost(WindowOptions options) : options_(std::move(options)) {
  if (const char* frames = std::getenv("ZEPHYRION_MEASURE_FRAMES"))
    measureFrames_ = std::atoi(frames);
  // The font is looked up while SDL opens the display and the window.
  text_ = std::make_unique<TextRenderer>(FontLookup::InBackground, options_.fontCache);
  StartVideo();
#ifndef __EMSCRIPTEN__  // a page has no X server
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    WatchX11Connection([this](const std::string& display) {
      if (OnDisplayLost) OnDisplayLost();
      std::cerr << "zephyrion: lost the connection to the display " << display
                << " (the X server has gone away)\n";
    });
  }
#endif
  surface_ = std::make_unique<Surface>(kPlayfieldWidth, kPlayfieldHeight, *text_);
  OpenWindow();
  audio_ = std::make_unique<SdlAudio>();
  SetGains(options_.gains);
  devices_ = std::make_unique<SdlDevices>(options_.extraKeys, options_.controllerMappings);
  Host::SetExtraKeys(options_.extraKeys);
  text_->Ready();
}

SdlHost::SdlLibrary::SdlLibrary() {
  // The game reads keys, never composed text: without a compose table X11's input
  // method does not parse the locale's thousands of compose sequences at start-up (about
  // 9 ms). A compose file named in XCOMPOSEFILE is still honoured.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  // Where no session bus runs (no address given, no socket in the user's runtime folder),
  // libdbus would start one for SDL's screensaver inhibition and input method: a child
  // process at every start, and where dbus-launch is installed a daemon left behind. SDL
  // then keeps the screensaver off through X11 itself. SDL connects to the bus in its very
  // first SDL_Init, so this comes before it.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && !SessionBusListens()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) Fail("cannot start SDL");
}

SdlHost::SdlLibrary::~SdlLibrary() {
#ifndef __EMSCRIPTEN__
  WatchX11Connection(nullptr);
#endif
  SDL_Quit();
}

SdlHost::~SdlHost() {
  audio_.reset();
  devices_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  surface_.reset();
  text_.reset();
}

void SdlHost::OpenWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A 392 x 478 playfield needs no graphics driver: the software renderer starts faster
  // and keeps the OpenGL stack out of the process (SDL_RENDER_DRIVER still overrides it).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // Else SDL backs the software renderer's window surface with an OpenGL texture, which
  // loads the OpenGL stack after all and, without a GPU, costs far more than X11's
  // shared-memory images (SDL_FRAMEBUFFER_ACCELERATION still overrides it).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Host::SetWindowScale(options_.scale);
  const int scale = options_.scale < 1 ? LargestWindowScale() : options_.scale;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPlayfieldWidth * scale, kPlayfieldHeight * scale, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) Fail("cannot open the window");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) Fail("cannot draw in the window");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               kPlayfieldWidth, kPlayfieldHeight);
  if (texture_ == nullptr) Fail("cannot create the playfield texture");
  // The back surface's first picture (black) until the game presents one.
  SDL_UpdateTexture(texture_, nullptr, surface_->Native()->pixels, surface_->Native()->pitch);
  if (options_.fullScreen || options_.desktopFullScreen) {
    std::string why;
    const bool original = options_.fullScreen;
    if (original ? EnterOriginalMode(why) : EnterDesktopMode(why)) {
      screen_ = original ? Screen::Original : Screen::Desktop;
    } else {
      std::cerr << "zephyrion: staying in a window: " << why << '\n';
    }
  }
  SDL_ShowCursor(SDL_DISABLE);  // hidden over the playfield
  // Black until the game presents its first picture.
#ifdef __EMSCRIPTEN__
  const bool paintedBlack = false;
#else
  const bool paintedBlack = PaintX11WindowBlack(window_);
#endif
  SDL_ShowWindow(window_);
  if (options_.pageFrames) {
    pacer_ = std::make_unique<FramePacer>(FramePacer::MeasuringDisplay());
  } else {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    pacer_ = std::make_unique<FramePacer>(
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0);
  }
  if (!paintedBlack) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }
}

bool SdlHost::EnterOriginalMode(std::string& why) {
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (!ChooseFullScreenMode(display < 0 ? 0 : display, mode)) {
    why = "the display offers no mode of at least 800 x 600";
    return false;
  }
  if (SDL_SetWindowDisplayMode(window_, &mode) != 0 ||
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    why = SDL_GetError();
    return false;
  }
  return true;
}

bool SdlHost::EnterDesktopMode(std::string& why) {
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
  why = SDL_GetError();
  return false;
}

uint32_t SdlHost::Milliseconds() {
  return SDL_GetTicks();
}

void SdlHost::Present() {
  SDL_Surface* back = surface_->Native();
  SDL_UpdateTexture(texture_, nullptr, back->pixels, back->pitch);
  frameChanged_ = true;
}

SDL_Rect SdlHost::PlayfieldPlace() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int scale = screen_ == Screen::Window     ? 0
                    : screen_ == Screen::Original ? 1
                                                  : LargestFittingScale(w, h);
  if (scale == 0) return {0, 0, w, h};
  const int pw = kPlayfieldWidth * scale, ph = kPlayfieldHeight * scale;
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

void SdlHost::ShowFrame(SDL_Texture* box, const Rect* boxBounds) {
  const SDL_Rect place = PlayfieldPlace();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // A playfield that fills the output (a window) leaves nothing around it to clear: the
  // software renderer's clear is a pass over the whole window for nothing.
  if (place.x > 0 || place.y > 0 || place.w < w || place.h < h) {
    const uint8_t around = screen_ == Screen::Original ? 255 : 0;  // white, as the original did
    SDL_SetRenderDrawColor(renderer_, around, around, around, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  if (box) {
    // In the playfield's pixels, enlarged with it.
    const SDL_Rect at{place.x + boxBounds->Left * place.w / kPlayfieldWidth,
                      place.y + boxBounds->Top * place.h / kPlayfieldHeight,
                      boxBounds->Width() * place.w / kPlayfieldWidth,
                      boxBounds->Height() * place.h / kPlayfieldHeight};
    SDL_RenderCopy(renderer_, box, nullptr, &at);
  }
  SDL_RenderPresent(renderer_);
}

int SdlHost::LargestWindowScale() const {
  SDL_Rect usable;
  return SDL_GetDisplayUsableBounds(0, &usable) == 0 ? LargestFittingScale(usable.w, usable.h) : 1;
}

void SdlHost::SetWindowScale(int scale) {
  Host::SetWindowScale(scale);
  const int times = scale < 1 ? LargestWindowScale() : scale;
  SDL_SetWindowSize(window_, kPlayfieldWidth * times, kPlayfieldHeight * times);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  frameChanged_ = true;
}

void SdlHost::SetFullScreen(bool fullScreen) {
  if (fullScreen != FullScreen()) ToggleFullScreen();
}

void SdlHost::SetExtraKeys(const std::vector<ExtraKey>& keys) {
  Host::SetExtraKeys(keys);
  devices_->SetExtraKeys(keys);
}

void SdlHost::SetCaption(const std::string& caption) {
  caption_ = caption;
  SDL_SetWindowTitle(window_, caption.c_str());
}

void SdlHost::ReadDevices(InputStates& states, JoystickPosition& joystick) {
  if (!focused_) {
    states = {};
    joystick = {};
    devices_->ReleaseAll();
    return;
  }
  devices_->Read(states, joystick);
}

AudioDevice& SdlHost::Audio() {
  return *audio_;
}

std::unique_ptr<MusicStream> SdlHost::OpenMusic(const std::filesystem::path& path) {
  return audio_->OpenMusic(path);
}

void SdlHost::ShowMessage(const std::string& text, bool error, const std::string& below) {
  std::cerr << "zephyrion: " << text << '\n';
  if (window_ == nullptr) return;
  const MessagePanel panel(*text_, text, error, below);
  if (!panel.AllGlyphsShown()) {
    std::cerr << "zephyrion: the font " << text_->FontFamily()
              << " has no glyph for some of the message\n";
  }
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer_, panel.Picture());
  if (picture == nullptr) return;
  // Modal: nothing ticks until the box is closed; the music plays on and its
  // notifications are handled, as behind any modal box.
  SDL_ShowCursor(SDL_ENABLE);
  bool open = true;
  while (open && !closing_) {
    ShowFrame(picture, &panel.Bounds());
    devices_->StartControllers();  // a controller's button closes the box
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100)) {
      do {
        open = !HandleBoxEvent(event, panel.OkButton());
      } while (open && SDL_PollEvent(&event));
    }
    PollPlayers();
    RunPosted();
  }
  SDL_DestroyTexture(picture);
  SDL_ShowCursor(SDL_DISABLE);
  AfterModalBox();
}

void SdlHost::AfterModalBox() {
  // What was held when the box came up reads as released, and the key that closed it is
  // never seen by the game (Enter would also bomb).
  devices_->ReleaseAll();
  frameChanged_ = true;
  if (Timer()) Timer()->ResetClocks();
}

// One event while the message box is up; true when it closes the box: Enter, Space or
// Esc, a click on OK, or the controller's south, east or Start button. No other key,
// button or click reaches the game.
bool SdlHost::HandleBoxEvent(const SDL_Event& event, const Rect& okButton) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.repeat) return false;
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
        case SDLK_ESCAPE:
          return true;
        case SDLK_F11:
        case SDLK_m:
          HandleEvent(event);  // full screen and sound work as ever
          return false;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      const SDL_Rect place = PlayfieldPlace();
      if (place.w <= 0 || place.h <= 0) return false;
      const int x = (event.button.x - place.x) * kPlayfieldWidth / place.w;
      const int y = (event.button.y - place.y) * kPlayfieldHeight / place.h;
      return x >= okButton.Left && x < okButton.Right && y >= okButton.Top && y < okButton.Bottom;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      return event.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
             event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
             event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      return false;
    default:
      HandleEvent(event);  // the window, its focus, devices coming and going, closing
      return false;
  }
}

void SdlHost::ToggleMute() {
  AudioGains gains = Gains();
  gains.muted = !gains.muted;
  SetGains(gains);
  std::cerr << (gains.muted ? "zephyrion: sound off (M turns it on)\n" : "zephyrion: sound on\n");
}

void SdlHost::ToggleFullScreen() {
  frameChanged_ = true;
  if (screen_ != Screen::Window) {
    if (SDL_SetWindowFullscreen(window_, 0) == 0) screen_ = Screen::Window;
    return;
  }
  std::string why;
  if (EnterDesktopMode(why)) {
    screen_ = Screen::Desktop;
  } else {
    std::cerr << "zephyrion: staying in a window: " << why << '\n';
  }
}

void SdlHost::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) devices_->ReleaseAll();
  if (Timer()) Timer()->SetActive(focused);
}

void SdlHost::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    Close();
    return;
  }
  // F11 and M are bound to no input state; Alt+Enter would also press Button2.
  if (event.type == SDL_KEYDOWN && !event.key.repeat &&
      (event.key.keysym.sym == SDLK_F11 || event.key.keysym.sym == SDLK_m)) {
    event.key.keysym.sym == SDLK_F11 ? ToggleFullScreen() : ToggleMute();
    return;
  }
  // The window may have been uncovered, resized or moved: show the picture again.
  if (event.type == SDL_WINDOWEVENT) frameChanged_ = true;
  if (ignoreDevices_) return;
  if (HandlePanelEvent(event)) return;
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
    return;
  }
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
    if (OnClick) OnClick();
    return;
  }
  devices_->Handle(event);
}

bool SdlHost::HandlePanelEvent(const SDL_Event& event) {
  const bool open = PanelOpen();
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (!open) {
        const std::optional<ScreenKey> screen = ScreenKeyOf(key);
        if (screen && !event.key.repeat && OnScreenKey) OnScreenKey(*screen);
        return false;
      }
      const PanelKey meaning = PanelKeyOf(key);
      // A held direction steps on (a volume runs up); nothing else repeats.
      const bool direction = meaning == PanelKey::Up || meaning == PanelKey::Down ||
                             meaning == PanelKey::Left || meaning == PanelKey::Right;
      if (event.key.repeat && !direction) return true;
      PressInPanel({.key = meaning,
                    .keyCode = key,
                    .keyName = SDL_GetKeyName(key),
                    .repeat = event.key.repeat != 0});
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (!open) {
        if (button == SDL_CONTROLLER_BUTTON_BACK && OnScreenKey) OnScreenKey(ScreenKey::Options);
        return false;
      }
      if (const std::optional<PanelKey> key = PanelKeyOf(button))
        PressInPanel(PanelInput::Button(*key));
      return true;
    }
    case SDL_JOYBUTTONDOWN:
      // A joystick that is no controller: its first button confirms, its second goes back.
      // (SDL tells a controller's buttons as a joystick's too.)
      if (open && event.jbutton.button < 2 &&
          SDL_GameControllerFromInstanceID(event.jbutton.which) == nullptr) {
        PressInPanel(
            PanelInput::Button(event.jbutton.button == 0 ? PanelKey::Confirm : PanelKey::Back));
      }
      return open;
    case SDL_MOUSEBUTTONUP:
      return open;  // a click never resumes anything behind a panel
    default:
      return false;
  }
}

void SdlHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    HandleEvent(event);
}

void SdlHost::Run() {
  // Some window systems report no focus event for a window that starts focused.
  if (!ignoreDevices_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) SetFocus(true);
  while (!closing_)
    RunFrame();
}

bool SdlHost::RunFrame() {
  const uint64_t frameStart = Microseconds();
  PumpEvents();
  PollPlayers();
  RunPosted();
  WatchWhilePaused();
  if (closing_) return false;
  const bool ticks = Timer() && Timer()->Running() && !PanelOpen() && pacer_->TickDue(frameStart);
  if (ticks) {
    Timer()->Idle();
    WatchWhilePaused();
  }
  if (closing_) return ticks;
  AdvancePanel();
  if (DrawPanel()) Present();
  // Between ticks (a paused game, a display faster than the game) the window keeps the
  // picture it has.
  if (frameChanged_) {
    ShowFrame();
    frameChanged_ = false;
  }
  if (ticks) MeasureFrame();
  // The first picture needs neither controllers nor sound: they are looked for once it is
  // shown.
  devices_->StartControllers();
  audio_->Open();
  const uint64_t sleep = pacer_->SleepAfterPresent(frameStart, Microseconds());
  if (sleep >= 1000) SDL_Delay(static_cast<uint32_t>(sleep / 1000));
  return ticks;
}

// For scripts/measure-startup.sh: the wall-clock time of the first presented tick goes
// to stderr, and the program closes after measureFrames_ of them.
void SdlHost::MeasureFrame() {
  if (measureFrames_ <= 0) return;
  if (++framesMeasured_ == 1) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cerr << "zephyrion: first frame presented at "
              << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << " us\n";
  }
  if (framesMeasured_ >= measureFrames_) Close();
}

}  // namespace zephyrion

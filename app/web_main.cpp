// The program entry in a web page: the game on the browser host, with its Data folder in
// the page's file system and what it keeps between visits (the high score, the settings)
// in the browser's storage, and the hooks through which the page and its tests see the
// game and play recordings back.
#include <emscripten.h>

#include <ctime>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "app/screens/screens.hpp"
#include "platform/browser_host.hpp"
#include "platform/browser_storage.hpp"
#include "platform/headless_host.hpp"
#include "platform/settings.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// Where the page puts the Data folder.
const std::filesystem::path kDataDir = "/Data";

WindowOptions OptionsOf(const Settings& settings, Storage& storage) {
  return {.gains = {.music = settings.musicVolume,
                    .effects = settings.effectsVolume,
                    .muted = settings.mute},
          .extraKeys = settings.extraKeys,
          .controllerMappings = LoadControllerMappings(storage)};
}

struct Game {
  explicit Game(uint32_t seed)
      : settings(LoadSettings(storage)),
        host(OptionsOf(settings, storage)),
        form(host, {.dataDir = kDataDir,
                    .seed = seed,
                    .storage = &storage,
                    .look = settings.look,
                    .shake = settings.shake,
                    .showFrameRate = settings.showFrameRate,
                    .reducedFlashes = settings.reducedFlashes,
                    .language = settings.language}) {}
  BrowserStorage storage;
  Settings settings;
  BrowserHost host;
  TForm1 form;
  Screens screens{host, form, storage};
};
// The page's one game; it lives until the form closes.
std::unique_ptr<Game> game;

EM_JS(void, TellPageTheGameEnded, (), { Module.zephyrion.gameEnded(); });
// Why the game could not start; empty when the game has said it on stderr.
EM_JS(void, TellPageTheGameFailed, (const char* why),
      { Module.zephyrion.gameFailed(UTF8ToString(why)); });

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string Field(const char* name, const std::string& value) {
  return Quoted(name) + ':' + value;
}

std::string Object(std::initializer_list<std::string> fields) {
  std::string object = "{";
  for (const std::string& field : fields)
    object += (object.size() > 1 ? "," : "") + field;
  return object + '}';
}

std::string Boolean(bool value) {
  return value ? "true" : "false";
}

// The answer a hook hands to the page: a JSON text, valid until the next call.
std::string answer;
const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

// What the page's tests read of the running game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zephyrion_state() {
  if (!game) return Answer(Object({Field("running", "false")}));
  const GameState& s = game->form.State;
  const auto& ship = game->form.PlayerRef;
  return Answer(Object({
      Field("running", "true"),
      Field("frames", std::to_string(game->host.Frames())),
      Field("ticks", std::to_string(game->host.Ticks())),
      Field("firstFrameMs", std::to_string(game->host.FirstFrameMs())),
      Field("caption", Quoted(game->host.Caption())),
      Field("panel", Boolean(game->host.PanelOpen())),
      Field("playing", Boolean(s.Playing)),
      Field("score", std::to_string(s.Score)),
      Field("highScore", std::to_string(game->form.HighScore)),
      Field("stage", std::to_string(s.Stage)),
      Field("shipX", ship ? std::to_string(ship.get()->X) : "null"),
      Field("shipY", ship ? std::to_string(ship.get()->Y) : "null"),
  }));
}

// Plays a recording (a file in the page's file system) on a headless host of its own, as
// fast as it goes, checking it against its checksums as the simulator does. The answer
// holds the simulator's closing line ("replayed=... score=... stage=... playing=...") and
// why the playback left its recording, if it did.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zephyrion_play_replay(const char* path) {
  std::string problem, summary;
  try {
    Replay replay = ReadReplay(path);
    HeadlessHost host;
    TForm1 form(host, {.dataDir = kDataDir, .seed = replay.seed});
    host.SetFocus(true);
    ReplayPlayback playback(form, std::move(replay));
    if (form.LoadFailed) problem = "the Data folder did not load";
    while (problem.empty() && !host.Closing()) {
      const auto lag = playback.BeforeTick();
      if (!lag) break;
      host.RunFrameSlot(*lag);
      if (!playback.AfterFrame()) problem = playback.Problem();
    }
    const GameState& s = form.State;
    summary = "replayed=" + std::to_string(playback.TicksPlayed()) +
              " score=" + std::to_string(s.Score) + " stage=" + std::to_string(s.Stage) +
              " playing=" + Boolean(s.Playing);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  return Answer(Object({Field("summary", Quoted(summary)), Field("problem", Quoted(problem))}));
}

}  // namespace zephyrion

int main() {
  using namespace zephyrion;
  try {
    game = std::make_unique<Game>(static_cast<uint32_t>(std::time(nullptr)));
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: " << e.what() << '\n';
    TellPageTheGameFailed(e.what());
    return 1;
  }
  // After a failed load the message has been shown, and what failed said on stderr; the
  // form closes at once.
  if (game->form.LoadFailed) {
    game.reset();
    TellPageTheGameFailed("");
    return 1;
  }
  game->host.OnClosed = [] {
    game.reset();
    TellPageTheGameEnded();
  };
  game->host.Run();
  return 0;
}

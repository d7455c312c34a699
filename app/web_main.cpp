// The program entry in a web page: the game on the browser host, with its Data folder in
// the page's file system and what it keeps between visits in the browser's storage (the
// high score, the settings and the score table in its local storage; the replays of the
// games played in a folder that the page keeps in IndexedDB), the touch controls, and the
// hooks through which the page and its tests see the game and play recordings back.
#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

#include "app/kept_games.hpp"
#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "app/replay_player.hpp"
#include "app/screens/replay_panel.hpp"
#include "app/screens/screens.hpp"
#include "app/texts.hpp"
#include "app/web_touch.hpp"
#include "platform/browser_host.hpp"
#include "platform/browser_storage.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/headless_host.hpp"
#include "platform/score_table.hpp"
#include "platform/settings.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// Where the page puts the Data folder, and the folder of replays that it keeps.
const std::filesystem::path kDataDir = "/Data";
const std::filesystem::path kReplaysDir = "/replays";

// The page keeps the replays' folder in the browser's storage once a game has begun or
// ended.
EM_JS(void, TellPageTheReplaysChanged, (), { Module.zephyrion.replaysChanged(); });
// Why the game could not start; empty when the game has said it on stderr.
EM_JS(void, TellPageTheGameFailed, (const char* why),
      { Module.zephyrion.gameFailed(UTF8ToString(why)); });

class ReplaysWatch : public RunObserver {
 public:
  void GameStarted(bool) override { TellPageTheReplaysChanged(); }
  void GameEnded(const GameSummary&) override { TellPageTheReplaysChanged(); }
};

struct Game {
  explicit Game(uint32_t seed)
      : settings(LoadSettings(storage)),
        host(WindowOptionsOf(settings, storage)),
        form(host, {.dataDir = kDataDir,
                    .seed = seed,
                    .storage = &storage,
                    .look = settings.look,
                    .shake = settings.shake,
                    .showFrameRate = settings.showFrameRate,
                    .reducedFlashes = settings.reducedFlashes,
                    .language = settings.language}),
        kept(form, ReplayShelf(kReplaysDir), storage, seed) {
    form.AddObserver(&replaysWatch);
  }
  ~Game() { form.RemoveObserver(&replaysWatch); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  BrowserStorage storage;
  Settings settings;
  BrowserHost host;
  TForm1 form;
  Screens screens{host, form, storage, ReplayShelf(kReplaysDir)};
  KeptGames kept;
  ReplaysWatch replaysWatch;
  TouchControls touch;
};
// The page's one game; it lives as long as the page.
std::unique_ptr<Game> game;

// The title with nothing over it, where the game's screens open.
bool OnTheTitle(const TForm1& form) {
  return !form.State.Playing && !form.ShowingClear() && !form.LoadFailed;
}

// A page has nothing to quit to: Esc on the title is not the game's (a recording of the
// page's then plays on the desktop as it did here).
void ReadInPage(InputStates& states) {
  game->touch.AddTo(states, game->form);
  if (OnTheTitle(game->form)) states.Set(kQuitButton, false);
}

// A JSON string.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
      continue;
    }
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

// What the page and its tests read of the running game.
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
      Field("bombReady", Boolean(s.BombReady)),
      Field("shipX", ship ? std::to_string(ship.get()->X) : "null"),
      Field("shipY", ship ? std::to_string(ship.get()->Y) : "null"),
      Field("replay", Quoted(game->kept.GameFile())),
  }));
}

// The score table, best first, for the page's own list (in English, as the page is): each
// game's score, date, how far it went, ships lost and the replay that holds it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zephyrion_scores() {
  std::string games = "[";
  if (game) {
    for (const ScoreEntry& e : StoredScores(&game->storage).Read()) {
      if (games.size() > 1) games += ',';
      games += Object({Field("score", std::to_string(e.score)), Field("date", Quoted(e.date)),
                       Field("reached", Quoted(ReachedText(Language::English, e.reached))),
                       Field("shipsLost", std::to_string(e.shipsLost)),
                       Field("replay", Quoted(e.replay))});
    }
  }
  return Answer(games + ']');
}

// The touch controls of the page: the steering finger (down or lifted, and its drag in the
// playfield's pixels), the bomb and pause buttons, rapid fire, and a tap on the playfield.
extern "C" EMSCRIPTEN_KEEPALIVE void zephyrion_touch_steer(int down) {
  if (game) game->touch.Steer(down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zephyrion_touch_drag(double dx, double dy) {
  if (game) game->touch.Drag(dx, dy);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zephyrion_touch_bomb(int down) {
  if (game) game->touch.Hold(kBombButton, down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zephyrion_touch_pause(int down) {
  if (game) game->touch.Hold(kPauseButton, down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zephyrion_touch_rapid_fire(int rapid) {
  if (game) game->touch.SetRapidFire(rapid != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zephyrion_touch_tap() {
  if (game) game->host.Tap();
}

// Watches a recording (a file in the page's file system) in the game's replay viewer, over
// the title, as R does on the desktop. The answer says whether it opened, why not (the
// game is not on the title, the file is no replay or a damaged one), and why its playback
// leaves the recording, if it does (it is watched all the same, up to there).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zephyrion_watch_replay(const char* path) {
  std::string refused, problem;
  int64_t ticks = 0;
  if (!game || !OnTheTitle(game->form) || game->host.PanelOpen()) {
    refused = "a replay is watched from the title";
  } else {
    try {
      auto player =
          std::make_unique<ReplayPlayer>(ReadReplay(path), game->form.Options(), game->host);
      problem = player->Problem();
      ticks = player->Ticks();
      game->host.OpenPanel(std::make_unique<ReplayPanel>(std::move(player), game->host,
                                                         game->form.Options().language, nullptr));
    } catch (const std::exception& e) {
      refused = FailureText(e);
    }
  }
  return Answer(Object({Field("opened", Boolean(refused.empty())), Field("why", Quoted(refused)),
                        Field("problem", Quoted(problem)), Field("ticks", std::to_string(ticks))}));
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
  // After a failed load the message has been shown, and what failed said on stderr.
  if (game->form.LoadFailed) {
    game.reset();
    TellPageTheGameFailed("");
    return 1;
  }
  game->host.OnRead = ReadInPage;
  game->host.Run();
  return 0;
}

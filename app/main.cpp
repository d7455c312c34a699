// The program entry: reads the command line, opens the window, creates the form and runs
// the message loop until the form closes (or plays a replay back).
#include <malloc.h>

#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/kept_games.hpp"
#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "app/replay_player.hpp"
#include "app/screens/replay_panel.hpp"
#include "app/screens/screens.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/paths.hpp"
#include "platform/sdl_host.hpp"
#include "platform/settings.hpp"
#include "platform/storage.hpp"

namespace zephyrion {
namespace {

// Watches a recording in the window, from its start or where --from asks, at --speed, until
// Esc or the window's closing. 3 when its playback differs from its recording (said before
// it plays, and over its picture).
int Watch(SdlHost& host, const TForm1& form, Replay replay, const CommandLine& line) {
  auto player = std::make_unique<ReplayPlayer>(std::move(replay), form.Options(), host);
  const std::string problem = player->Problem();
  if (!problem.empty()) std::cerr << "zephyrion: " << Printable(problem) << '\n';
  std::optional<int64_t> from = line.fromTick;
  if (line.fromStage) {
    from = player->StartOfStage(*line.fromStage);
    if (!from) std::cerr << "zephyrion: the game never reaches stage " << *line.fromStage << '\n';
  }
  if (from) player->SeekTo(*from);
  host.OpenPanel(std::make_unique<ReplayPanel>(std::move(player), host, form.Options().language,
                                               nullptr, line.speed));
  while (!host.Closing() && host.PanelOpen())
    host.RunFrame();
  return problem.empty() ? 0 : 3;
}

// 1 after saying what went wrong with the recording, when a write failed; else 0.
int Report(const std::string& recordingFailure) {
  if (recordingFailure.empty()) return 0;
  std::cerr << "zephyrion: " << Printable(recordingFailure) << '\n';
  return 1;
}

// Where the window keeps the font it found; --no-save leaves nothing behind.
std::filesystem::path FontCache(const CommandLine& line) {
  const std::optional<std::filesystem::path> cache = XdgCacheDir();
  return cache && !line.noSave ? *cache / "font" : std::filesystem::path();
}

int Run(const CommandLine& line) {
#ifdef __GLIBC__
  // Large blocks (a picture being decoded, a file being read) are mapped on their own and
  // go back to the system when freed; glibc would otherwise raise this bound after the
  // first such block and keep every later one in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // One heap for every thread: the font lookup's and the audio device's threads allocate
  // little, and an arena of their own would keep its pages for good (about 0.4 MB).
  mallopt(M_ARENA_MAX, 1);
#endif
  std::optional<Replay> replay;
  if (!line.replay.empty()) replay = ReadReplay(line.replay);
  const uint32_t seed =
      replay ? replay->seed : line.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  // Without a home folder nothing is kept between runs.
  std::optional<XdgStorage> xdg = XdgStorage::FromEnvironment();
  if (!xdg && !line.noSave) {
    std::cerr << "zephyrion: no home folder is known (HOME is unset, or the XDG folders are "
                 "relative): the high score and the settings are not kept\n";
  }
  NoStorage nowhere;
  Storage& storage = xdg ? static_cast<Storage&>(*xdg) : nowhere;
  // The command line wins over the settings.
  const Settings settings = LoadSettings(storage);
  WindowOptions window = WindowOptionsOf(settings, storage);
  if (line.scale) window.scale = *line.scale;
  window.fullScreen = line.fullScreen;
  window.desktopFullScreen = settings.fullScreen && !line.fullScreen;
  window.gains.muted = settings.mute || line.mute;
  window.fontCache = FontCache(line);
  SdlHost host(std::move(window));
  // A replay plays a run back: it neither reads nor writes the high score.
  const bool keepsHighScore = !line.noSave && !replay;
  TForm1 form(host, {.dataDir = line.dataDir.empty() ? DefaultDataDir()
                                                     : std::filesystem::path(line.dataDir),
                     .fullScreen = line.fullScreen,
                     .seed = seed,
                     .storage = keepsHighScore ? &storage : nullptr,
                     .look = line.classic ? Look::Classic : settings.look,
                     .shake = settings.shake,
                     .showFrameRate = settings.showFrameRate,
                     .reducedFlashes = settings.reducedFlashes,
                     .language = line.language.value_or(settings.language)});
  // After a failed load the message has been shown; the form closes at once.
  if (form.LoadFailed) return 1;
  if (replay) return Watch(host, form, std::move(*replay), line);
  // The options keep what the player changes, and every game is kept, unless the run is to
  // leave nothing behind.
  std::optional<ReplayShelf> replays;
  if (xdg && !line.noSave) replays.emplace(xdg->ReplaysFolder());
  Screens screens(host, form, line.noSave ? nowhere : storage, replays);
  std::optional<KeptGames> kept;
  if (replays) kept.emplace(form, *replays, storage, seed);
  if (line.practice) form.StartPractice(*line.practice);
  if (line.record.empty()) {
    host.Run();
    return 0;
  }
  ReplayRecorder recorder(form, line.record, seed);
  // The display may go away inside a tick: no last checksum then.
  host.OnDisplayLost = [&recorder] { Report(recorder.Close()); };
  host.Run();
  host.OnDisplayLost = nullptr;
  return Report(recorder.Finish());
}

}  // namespace
}  // namespace zephyrion

int main(int argc, char** argv) {
  using namespace zephyrion;
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "zephyrion: " << line.error << "\n\n" << Usage();
    return 2;
  }
  if (line.help) {
    std::cout << Usage();
    return 0;
  }
  if (line.version) {
    std::cout << "zephyrion " << ZEPHYRION_VERSION << '\n';
    return 0;
  }
  try {
    return Run(line);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: " << FailureText(e) << '\n';
    return 1;
  }
}

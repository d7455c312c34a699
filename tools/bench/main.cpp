// zephyrion-bench: the cost of one tick and of one frame in scenes played by the real
// game on the headless host. Each repetition plays its scene afresh and then measures
// the ticks (or frames) that follow; pass --benchmark_repetitions for medians.
//
//   tick/<scene>   MoveAll and SweepDead, with the input read as the frame reads it
//   frame/<scene>  the rest of the real frame (clear, banner, DrawAll, screens, texts,
//                  present) with the sprites held still, so every frame draws the scene
//   .../enhanced   the same in the enhanced look: its events during the tick; its sky,
//                  lights, bar and texts' outlines in the frame
//   play/<game>    a whole game, each iteration one frame slot (tick and frame) as the
//                  game runs it; `longest` is the longest slot, in milliseconds
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "app/main_form.hpp"
#include "platform/paths.hpp"
#include "platform/sprite.hpp"
#include "tools/bench/games.hpp"
#include "tools/bench/scenes.hpp"

namespace zephyrion::bench {
namespace {

constexpr int kTicksMeasured = 120;  // two seconds of play at 60 Hz

std::filesystem::path DataDir() {
  const char* dir = std::getenv("ZEPHYRION_DATA");
  return dir ? std::filesystem::path(dir) : DefaultDataDir();
}

std::filesystem::path GoldenDir() {
  const char* dir = std::getenv("ZEPHYRION_GOLDEN");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(ZEPHYRION_GOLDEN_DIR);
}

// The processor time of this thread, in seconds: on a busy machine the wall clock also
// counts the time slices that other programs take from the core, which cost the game
// nothing.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Tick(benchmark::State& state, const SceneRecipe& recipe, Look look) {
  Scene scene = BuildScene(recipe, DataDir(), look);
  TForm1& form = scene.sim->Form();
  HeadlessHost& host = scene.sim->Host();
  int64_t sprites = 0;
  for (auto _ : state) {
    scene.refill();
    const int32_t lag = Simulation::DefaultLag(scene.sim->Slots() + 1);
    host.SetInput(scene.held);
    const double start = ThreadSeconds();
    form.DXInput1.Update();
    form.DXSpriteEngine.MoveAll(lag);
    form.DXSpriteEngine.SweepDead();
    state.SetIterationTime(ThreadSeconds() - start);
    sprites += form.DXSpriteEngine.SpriteCount();
    host.TakeEvents();
  }
  state.counters["sprites"] = static_cast<double>(sprites) / state.iterations();
}

void Frame(benchmark::State& state, const SceneRecipe& recipe, Look look) {
  Scene scene = BuildScene(recipe, DataDir(), look);
  TSpriteEngine& engine = scene.sim->Form().DXSpriteEngine;
  engine.Movable = false;  // MoveAll then stops at the root: the frame only draws
  for (auto _ : state) {
    const double start = ThreadSeconds();
    scene.sim->Step({.held = scene.held});
    state.SetIterationTime(ThreadSeconds() - start);
    scene.sim->Host().TakeEvents();
  }
  state.counters["sprites"] = engine.SpriteCount();
}

void Play(benchmark::State& state, const GameRecipe& recipe, Look look) {
  Game game = BuildGame(recipe, DataDir(), GoldenDir(), look);
  double longest = 0;
  for (auto _ : state) {
    const SlotInput input = game.before();
    const double start = ThreadSeconds();
    game.sim->Step(input);
    const double took = ThreadSeconds() - start;
    state.SetIterationTime(took);
    longest = std::max(longest, took);
    game.sim->Host().TakeEvents();
    game.after();
  }
  state.counters["longest"] = longest * 1000;
}

void Register() {
  for (const SceneRecipe& recipe : Scenes()) {
    for (const Look look : {Look::Classic, Look::Enhanced}) {
      const std::string suffix = look == Look::Enhanced ? "/enhanced" : "";
      benchmark::RegisterBenchmark(("tick/" + recipe.name + suffix).c_str(), Tick, recipe, look)
          ->Iterations(kTicksMeasured)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("frame/" + recipe.name + suffix).c_str(), Frame, recipe, look)
          ->Iterations(kTicksMeasured)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (const GameRecipe& recipe : Games()) {
    const int64_t slots = SlotsOf(recipe, GoldenDir());
    for (const Look look : {Look::Classic, Look::Enhanced}) {
      const std::string suffix = look == Look::Enhanced ? "/enhanced" : "";
      benchmark::RegisterBenchmark(("play/" + recipe.name + suffix).c_str(), Play, recipe, look)
          ->Iterations(slots)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace
}  // namespace zephyrion::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zephyrion::bench::Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

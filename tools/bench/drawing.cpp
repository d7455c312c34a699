// The drawing primitives a frame is made of, on the real back surface with the real
// pictures: what the frame benchmarks spend their time on.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/image_list.hpp"
#include "platform/paths.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion::bench {
namespace {

constexpr int kWidth = 392;
constexpr int kHeight = 478;

std::filesystem::path DataFolder() {
  const char* dir = std::getenv("ZEPHYRION_DATA");
  return dir ? std::filesystem::path(dir) : DefaultDataDir();
}

// One back surface and the lists that hold the pictures drawn most.
struct Canvas {
  TextRenderer text;
  Surface surface{kWidth, kHeight, text};
  TDXImageList ships{"DXImageList1"};
  TDXImageList system{"SystemImageList"};
  Canvas() {
    ships.LoadFromFile(DataFolder() / "Images1.dxg");
    system.LoadFromFile(DataFolder() / "ImagesSys.dxg");
  }
};

Canvas& TheCanvas() {
  static Canvas canvas;
  return canvas;
}

void Fill(benchmark::State& state) {
  Canvas& c = TheCanvas();
  for (auto _ : state)
    c.surface.Fill({0, 0, 0});
}

void TitlePicture(benchmark::State& state) {
  Canvas& c = TheCanvas();
  const TPictureCollectionItem& title = c.system.ImageNamed("Title");
  for (auto _ : state)
    title.DrawPattern(c.surface, 0, 0, 0);
}

// A 32 x 32 picture with see-through pixels, unscaled and faded.
void Ship(benchmark::State& state) {
  Canvas& c = TheCanvas();
  const TPictureCollectionItem& ship = c.ships.ImageNamed("Player");
  const int32_t alpha = static_cast<int32_t>(state.range(0));
  for (auto _ : state)
    ship.DrawPatternScaled(c.surface, {100, 100, 132, 132}, 0, alpha);
}

void Text(benchmark::State& state) {
  Canvas& c = TheCanvas();
  for (auto _ : state)
    c.surface.DrawText(250, 448, "SCORE:123450", {255, 255, 255}, 12);
}

BENCHMARK(Fill)->Name("draw/fill")->Unit(benchmark::kMicrosecond);
BENCHMARK(TitlePicture)->Name("draw/title_picture")->Unit(benchmark::kMicrosecond);
BENCHMARK(Ship)->Name("draw/ship")->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(Text)->Name("draw/text")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zephyrion::bench

#include "app/presentation/backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace zephyrion::look {
namespace {

constexpr int32_t kMatterRows = 1024;  // the matter repeats after this many rows
constexpr int32_t kCoarse = 4;         // the matter is worked out on a grid this coarse
constexpr int kOctaves = 5;
constexpr double kMatterSpeed = 0.012;  // px per ms
constexpr double kFlowSpeed = 0.2;      // px per ms: how fast the next sky flows in
constexpr int32_t kFlowBand = 96;       // rows over which the two skies blend
constexpr int32_t kLongestStep = 100;   // ms: a longer tick moves no further
// The work ahead: what the next ticks can bring into view, at most this many bands a tick
// (a tick at 60 Hz uncovers one or two).
constexpr double kAheadMs = 120;
constexpr int32_t kBandsAheadInPlay = 12;
// On the title, the first stage's sky so many bands a frame: all of its screen in four.
constexpr int32_t kBandsAheadOnTitle = 32;

struct MoteLayer {
  double speed;   // px per ms
  int brightest;  // level of the brightest mote, 0..256
  double radius;  // of its light; 0 draws one pixel
  double streak;  // ms of motion drawn behind it
};
// Far stars, near stars, dust.
constexpr std::array<MoteLayer, 3> kLayers = {{
    {0.035, 150, 0, 0},
    {0.085, 256, 1.6, 0},
    {0.22, 110, 0, 24},
}};

// A value from 0 to 1 for a lattice point, the same for the same point and sky.
double Lattice(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
               seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / 16777215.0;
}

double Smooth(double t) {
  return t * t * (3 - 2 * t);
}

// Smooth noise along one row of the coarse grid, over cells of `cell` grid points,
// repeating every `period` cells down. Where each column lies in the lattice is the same in
// every row and worked out once.
class NoiseRow {
 public:
  NoiseRow(double cell, int32_t period, double firstX, int32_t columns)
      : cell_(cell), period_(period), left_(columns), across_(columns) {
    for (int32_t i = 0; i < columns; ++i) {
      const double fx = (firstX + i) / cell;
      const auto ix = static_cast<int32_t>(std::floor(fx));
      left_[i] = ix;
      across_[i] = Smooth(fx - ix);
    }
    first_ = left_.front();
    top_.resize(static_cast<size_t>(left_.back() - first_) + 2);
    bottom_.resize(top_.size());
  }

  // Adds `weight` times the noise at each column of row `y` to `sum`.
  void AddTo(double* sum, double weight, double y, uint32_t seed) {
    const double fy = y / cell_;
    const auto iy = static_cast<int32_t>(std::floor(fy));
    const double ty = Smooth(fy - iy);
    const int32_t y0 = ((iy % period_) + period_) % period_, y1 = (y0 + 1) % period_;
    for (size_t k = 0; k < top_.size(); ++k) {
      top_[k] = Lattice(first_ + static_cast<int32_t>(k), y0, seed);
      bottom_[k] = Lattice(first_ + static_cast<int32_t>(k), y1, seed);
    }
    for (size_t i = 0; i < left_.size(); ++i) {
      const auto k = static_cast<size_t>(left_[i] - first_);
      const double tx = across_[i];
      const double top = top_[k] + (top_[k + 1] - top_[k]) * tx;
      const double bottom = bottom_[k] + (bottom_[k + 1] - bottom_[k]) * tx;
      sum[i] += weight * (top + (bottom - top) * ty);
    }
  }

 private:
  double cell_;
  int32_t period_;
  std::vector<int32_t> left_;   // by column: the lattice column at its left
  std::vector<double> across_;  // by column: how far across that cell, smoothed
  int32_t first_ = 0;
  std::vector<double> top_, bottom_;  // the lattice values of the row's two lattice rows
};

// Clouds along one row: octaves of noise, each half the size and half the weight of the one
// before.
class CloudRow {
 public:
  CloudRow(double firstX, int32_t columns, int32_t rows) : values_(columns) {
    double cell = 64;
    for (int octave = 0; octave < kOctaves; ++octave) {
      octaves_.emplace_back(cell, static_cast<int32_t>(rows / cell), firstX, columns);
      cell /= 2;
    }
  }

  // The clouds at each column of row `y`, from 0 to 1.
  const std::vector<double>& At(double y, uint32_t seed) {
    std::fill(values_.begin(), values_.end(), 0.0);
    double weight = 1, total = 0;
    for (int octave = 0; octave < kOctaves; ++octave) {
      octaves_[octave].AddTo(values_.data(), weight, y, seed + octave);
      total += weight;
      weight *= 0.5;
    }
    for (double& value : values_)
      value /= total;
    return values_;
  }

 private:
  std::vector<NoiseRow> octaves_;
  std::vector<double> values_;
};

double Ramp(double low, double high, double v) {
  return Smooth(std::clamp((v - low) / (high - low), 0.0, 1.0));
}

struct Colour {
  double r = 0, g = 0, b = 0;
};
Colour operator+(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(Colour a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}
Colour Of(Rgb c) {
  return {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)};
}
uint32_t Packed(Colour c) {
  auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Space itself darkens and lightens slowly down the picture, without a seam where it
// repeats.
Colour SpaceAt(const SkyPalette& p, double y, int32_t rows) {
  const double depth = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * y / rows);
  return Of(p.spaceTop) * (1 - depth) + Of(p.spaceBottom) * depth;
}

// The colour of the sky at one point of the coarse grid, from its space and its two clouds.
Colour SkyAt(const SkyPalette& p, Colour space, double clouds, double hue) {
  const double body = Ramp(1 - p.coverage, 1.0, clouds);
  const double glow = body * body * body;
  const Colour matter = Of(p.matter) * (1 - hue) + Of(p.second) * hue;
  return space + matter * body + Of(p.glow) * glow;
}

void BlendRow(uint32_t* to, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t level) {
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t pa = a[i], pb = b[i];
    const uint32_t rb = ((pa & 0xFF00FFu) * (256 - level) + (pb & 0xFF00FFu) * level) >> 8;
    const uint32_t g = ((pa & 0x00FF00u) * (256 - level) + (pb & 0x00FF00u) * level) >> 8;
    to[i] = (rb & 0xFF00FFu) | (g & 0x00FF00u);
  }
}

uint8_t Half(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((a + b + 1) >> 1);
}

// A channel `Quarters` quarters of the way from a to b, by halving (each half rounded up).
template <int Quarters>
uint8_t Between(uint8_t a, uint8_t b) {
  const uint8_t middle = Half(a, b);
  if constexpr (Quarters == 1) return Half(a, middle);
  if constexpr (Quarters == 2) return middle;
  return Half(middle, b);
}

// The bytes go in runs of a fixed length, which the compiler turns into vector averages.
template <int Quarters>
void BetweenRows(uint8_t* to, const uint8_t* a, const uint8_t* b, int32_t bytes) {
  constexpr int32_t kRun = 16;
  int32_t i = 0;
  for (; i + kRun <= bytes; i += kRun) {
    uint8_t from[kRun], towards[kRun], mixed[kRun];
    std::memcpy(from, a + i, kRun);
    std::memcpy(towards, b + i, kRun);
    for (int32_t k = 0; k < kRun; ++k)
      mixed[k] = Between<Quarters>(from[k], towards[k]);
    std::memcpy(to + i, mixed, kRun);
  }
  for (; i < bytes; ++i)
    to[i] = Between<Quarters>(a[i], b[i]);
}

// The row `quarters` (0..3) quarters of the way from band a to band b, channel by channel.
void BetweenBands(uint32_t* to, const uint32_t* a, const uint32_t* b, int32_t count,
                  int32_t quarters) {
  auto* out = reinterpret_cast<uint8_t*>(to);
  const auto* from = reinterpret_cast<const uint8_t*>(a);
  const auto* towards = reinterpret_cast<const uint8_t*>(b);
  const int32_t bytes = count * static_cast<int32_t>(sizeof(uint32_t));
  switch (quarters) {
    case 0:
      std::memcpy(to, a, bytes);
      break;
    case 1:
      BetweenRows<1>(out, from, towards, bytes);
      break;
    case 2:
      BetweenRows<2>(out, from, towards, bytes);
      break;
    default:
      BetweenRows<3>(out, from, towards, bytes);
      break;
  }
}

// How far a far star's light reaches from the row it sits on.
constexpr double kFarStarReach = 2.2;

}  // namespace

// A sky's distant matter. The coarse grid's rows are spread across the width into bands,
// kept only while their rows can be on screen; a row of pixels lies between two bands and
// is drawn between them. The faintest stars are part of the picture: each row is drawn with
// the stars that touch it.
struct Backdrop::Matter {
  struct Star {
    double x, y;
    Rgb tint;
    bool bright;  // a small light rather than a point
  };
  const SkyPalette* palette;
  uint32_t seed;
  std::vector<Star> stars;          // by y
  std::vector<uint32_t> firstStar;  // by row: the first star that may touch it
  std::vector<uint32_t> bands;      // slots x width
  std::vector<int32_t> bandOfSlot;  // the coarse row each slot holds, or -1
};

// What a band is worked out with: the clouds of the matter's body and of its hue along the
// coarse grid's columns, and the grid's row.
struct Backdrop::Clouds {
  Clouds(int32_t columns, int32_t rows)
      : body(0, columns, rows), hue(500, columns, rows), coarse(static_cast<size_t>(columns)) {}
  CloudRow body, hue;
  std::vector<Colour> coarse;
};

Backdrop::Backdrop(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      clouds_(std::make_unique<Clouds>(width / kCoarse + 2, kMatterRows / kCoarse)),
      scratch_(static_cast<size_t>(width)) {
  // Enough motes for the densest sky; a sky shows the first of them.
  int most[3] = {0, 0, 0};
  double fastest = 0;
  for (const SkyPalette& p : SkyPalettes()) {
    most[0] = std::max(most[0], p.nearStars);
    most[1] = std::max(most[1], p.nearStars / 3);
    most[2] = std::max(most[2], p.dustCount);
    fastest = std::max(fastest, p.speed);
  }
  for (uint8_t layer = 0; layer < 3; ++layer) {
    for (int i = 0; i < most[layer]; ++i) {
      Mote mote{0, 0, layer, 0};
      Scatter(mote, true);
      motes_.push_back(mote);
    }
  }
  // The rows on screen, and those the work ahead readies above them, touch at most this
  // many bands; the slots divide the picture's bands, so that two bands wanted at once
  // never share one.
  const auto ahead = static_cast<int32_t>(std::ceil(kMatterSpeed * fastest * kAheadMs));
  while (bandSlots_ < kMatterRows / kCoarse && bandSlots_ < (height_ + ahead) / kCoarse + 3)
    bandSlots_ *= 2;
}

Backdrop::~Backdrop() = default;

void Backdrop::Scatter(Mote& mote, bool anywhere) {
  mote.x = random_.Between(0, width_);
  mote.y = anywhere ? random_.Between(0, height_) : random_.Between(-8, 0);
  mote.level = static_cast<uint8_t>(random_.Between(60, 256));
}

void Backdrop::Prepare(int sky) {
  std::unique_ptr<Matter>& matter = matter_[sky];
  if (matter) return;
  const SkyPalette& p = SkyPalettes()[sky];
  matter = std::make_unique<Matter>();
  matter->palette = &p;
  matter->seed = static_cast<uint32_t>(sky * 7919 + 13);
  matter->bands.resize(static_cast<size_t>(bandSlots_) * width_);
  matter->bandOfSlot.assign(bandSlots_, -1);
  VisualRandom stars(matter->seed);
  const int count = p.farStars * kMatterRows / height_;
  for (int i = 0; i < count; ++i) {
    const double x = stars.Between(0, width_), y = stars.Between(0, kMatterRows);
    const int level = static_cast<int>(stars.Between(40, 170));
    matter->stars.push_back({x, y, Scaled(p.stars, level), stars.Below(8) == 0});
  }
  std::stable_sort(matter->stars.begin(), matter->stars.end(),
                   [](const Matter::Star& a, const Matter::Star& b) { return a.y < b.y; });
  matter->firstStar.resize(kMatterRows);
  for (uint32_t row = 0, star = 0; row < kMatterRows; ++row) {
    while (star < matter->stars.size() && matter->stars[star].y < row - kFarStarReach - 1)
      ++star;
    matter->firstStar[row] = star;
  }
}

void Backdrop::Ready(int sky, double drift, double later, int32_t top, int32_t bottom,
                     int32_t& allowance) {
  if (bottom <= top || allowance <= 0) return;
  Prepare(sky);
  Matter& matter = *matter_[sky];
  const int32_t bands = kMatterRows / kCoarse;
  // The picture's rows from the highest that the top can show to the lowest the bottom
  // can, and the band below the last of them.
  const auto highest = static_cast<int32_t>(std::floor(top - later));
  const auto lowest = static_cast<int32_t>(std::floor(bottom - 1 - drift));
  auto bandOf = [](int32_t row) { return (row - (row < 0 ? kCoarse - 1 : 0)) / kCoarse; };
  for (int32_t band = bandOf(highest); band <= bandOf(lowest) + 1 && allowance > 0; ++band) {
    const int32_t wrapped = ((band % bands) + bands) % bands;
    if (Held(matter, wrapped)) continue;
    WorkOut(matter, wrapped);
    --allowance;
  }
}

bool Backdrop::Held(const Matter& matter, int32_t band) const {
  return matter.bandOfSlot[band % bandSlots_] == band;
}

const uint32_t* Backdrop::Band(Matter& matter, int32_t band) const {
  if (!Held(matter, band)) {
    ++bandsLate_;
    WorkOut(matter, band);
  }
  return matter.bands.data() + static_cast<size_t>(band % bandSlots_) * width_;
}

// One row of the coarse grid, spread across the width.
void Backdrop::WorkOut(Matter& matter, int32_t band) const {
  const int32_t slot = band % bandSlots_;
  matter.bandOfSlot[slot] = band;
  ++bandsWorkedOut_;
  const SkyPalette& p = *matter.palette;
  const Colour space = SpaceAt(p, band, kMatterRows / kCoarse);
  const std::vector<double>& body = clouds_->body.At(band, matter.seed);
  const std::vector<double>& hue = clouds_->hue.At(band, matter.seed + 17);
  std::vector<Colour>& coarse = clouds_->coarse;
  for (size_t x = 0; x < coarse.size(); ++x)
    coarse[x] = SkyAt(p, space, body[x], hue[x]);
  uint32_t* to = matter.bands.data() + static_cast<size_t>(slot) * width_;
  for (int32_t x = 0; x < width_; ++x) {
    const int32_t x0 = x / kCoarse;
    const double tx = static_cast<double>(x % kCoarse) / kCoarse;
    to[x] = Packed(coarse[x0] * (1 - tx) + coarse[x0 + 1] * tx);
  }
}

void Backdrop::DrawPictureRow(int sky, int32_t row, uint32_t* to, int32_t width) const {
  Matter& matter = *matter_[sky];
  const int32_t bands = kMatterRows / kCoarse;
  const int32_t band = row / kCoarse;
  const uint32_t* above = Band(matter, band);
  const uint32_t* below = Band(matter, (band + 1) % bands);
  BetweenBands(to, above, below, width, row % kCoarse);
  // The stars whose light reaches this row, in a canvas of the row alone (their light stops
  // at the picture's first and last rows, as it always did).
  const Canvas canvas{to, width, width, 1};
  for (size_t i = matter.firstStar[row];
       i < matter.stars.size() && matter.stars[i].y < row + kFarStarReach + 1; ++i) {
    const Matter::Star& star = matter.stars[i];
    const double y = star.y - row;
    if (star.bright) {
      const double dy = 0.5 - y;
      if (dy * dy < kFarStarReach * kFarStarReach)
        AddLight(canvas, star.x, y, kFarStarReach, star.tint);
    } else if (y >= 0 && y < 1) {
      AddPoint(canvas, star.x, y, star.tint);
    }
  }
}

// Only the sky shown (and the one flowing out) is kept; a sky that comes back is worked
// out again, the same as before.
void Backdrop::Forget() {
  for (int sky = 0; sky < kSkies; ++sky) {
    if (sky != sky_ && sky != leaving_) matter_[sky].reset();
  }
}

void Backdrop::Show(int sky, bool atOnce) {
  sky = std::clamp(sky, 0, kSkies - 1);
  Prepare(sky);
  if (atOnce) {
    sky_ = sky;
    leaving_ = -1;
    blend_ = 256;
    int32_t all = std::numeric_limits<int32_t>::max();
    Ready(sky_, drift_, drift_, 0, height_, all);
    Forget();
    return;
  }
  if (sky == sky_) return;
  leaving_ = sky_;
  leavingDrift_ = drift_;
  sky_ = sky;
  boundary_ = 0;
  blend_ = 0;
}

void Backdrop::Advance(int32_t elapsedMs) {
  const double ms = std::clamp(elapsedMs, 0, kLongestStep);
  const double speed = SkyPalettes()[sky_].speed;
  drift_ = std::fmod(drift_ + kMatterSpeed * speed * ms, kMatterRows);
  if (leaving_ >= 0) {
    leavingDrift_ =
        std::fmod(leavingDrift_ + kMatterSpeed * SkyPalettes()[leaving_].speed * ms, kMatterRows);
    boundary_ += kFlowSpeed * ms;
    blend_ = static_cast<int32_t>(256 * std::min(1.0, boundary_ / (height_ + kFlowBand)));
    if (boundary_ >= height_ + kFlowBand) {
      leaving_ = -1;
      Forget();
    }
  }
  for (Mote& mote : motes_) {
    mote.y += kLayers[mote.layer].speed * speed * ms;
    if (mote.y >= height_ + 4) Scatter(mote, false);
  }
  // What the next ticks bring into view: the rows the drift uncovers at the top and those
  // the new sky flows down to; of the sky that flows out, the rows it still covers.
  int32_t allowance = kBandsAheadInPlay;
  const double later = drift_ + kMatterSpeed * speed * kAheadMs;
  if (leaving_ < 0) {
    Ready(sky_, drift_, later, 0, height_, allowance);
    return;
  }
  const auto reached = static_cast<int32_t>(std::ceil(boundary_ + kFlowSpeed * kAheadMs));
  Ready(sky_, drift_, later, 0, std::min(height_, reached), allowance);
  const double leavingLater =
      leavingDrift_ + kMatterSpeed * SkyPalettes()[leaving_].speed * kAheadMs;
  Ready(leaving_, leavingDrift_, leavingLater,
        std::max(0, static_cast<int32_t>(boundary_) - kFlowBand), height_, allowance);
}

void Backdrop::WaitOnTitle() {
  if (!titleShown_) {
    titleShown_ = true;
    return;
  }
  int32_t allowance = kBandsAheadOnTitle;
  Ready(SkyOfStage(0, 0), drift_, drift_, 0, height_, allowance);
}

void Backdrop::Draw(Canvas canvas) const {
  DrawMatter(canvas);
  DrawMotes(canvas);
}

void Backdrop::DrawMatter(Canvas canvas) const {
  const int32_t width = std::min(width_, canvas.width);
  auto pictureRow = [](double drift, int32_t y) {
    const auto at = static_cast<int32_t>(std::floor(y - drift));
    return ((at % kMatterRows) + kMatterRows) % kMatterRows;
  };
  for (int32_t y = 0; y < canvas.height; ++y) {
    uint32_t* to = canvas.Row(y);
    const double intoBand = boundary_ - y;  // > kFlowBand: wholly the new sky
    if (leaving_ < 0 || intoBand >= kFlowBand) {
      DrawPictureRow(sky_, pictureRow(drift_, y), to, width);
    } else if (intoBand <= 0) {
      DrawPictureRow(leaving_, pictureRow(leavingDrift_, y), to, width);
    } else {
      DrawPictureRow(leaving_, pictureRow(leavingDrift_, y), to, width);
      DrawPictureRow(sky_, pictureRow(drift_, y), scratch_.data(), width);
      BlendRow(to, to, scratch_.data(), width, static_cast<uint32_t>(256 * intoBand / kFlowBand));
    }
  }
}

void Backdrop::DrawMotes(Canvas canvas) const {
  const SkyPalette& now = SkyPalettes()[sky_];
  const SkyPalette& before = SkyPalettes()[leaving_ >= 0 ? leaving_ : sky_];
  const Rgb stars = Mixed(before.stars, now.stars, blend_);
  const Rgb dust = Mixed(before.dust, now.dust, blend_);
  const int shown[3] = {now.nearStars, now.nearStars / 3, now.dustCount};
  int seen[3] = {0, 0, 0};
  for (const Mote& mote : motes_) {
    if (seen[mote.layer]++ >= shown[mote.layer]) continue;
    const MoteLayer& layer = kLayers[mote.layer];
    const Rgb colour = Scaled(mote.layer == 2 ? dust : stars, layer.brightest * mote.level / 256);
    if (layer.radius > 0) {
      AddLight(canvas, mote.x, mote.y, layer.radius * 2, Scaled(colour, 150));
      AddPoint(canvas, mote.x, mote.y, colour);
    } else {
      const double tail = layer.streak * layer.speed * now.speed;
      AddStreak(canvas, mote.x, mote.y - tail, mote.x, mote.y, colour);
    }
  }
}

}  // namespace zephyrion::look

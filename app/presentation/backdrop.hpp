// The playfield's background in the enhanced look: deep space with its distant matter (a
// picture of nebulae and dust for each sky, drifting slowly down), and two layers of stars
// and a layer of dust nearer and faster, so that the field seems to fly on. Each of the
// seven stages has its sky; the final battle a darker, more urgent one. When the sky
// changes, the next one flows in from the top.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/presentation/light.hpp"
#include "app/presentation/sky_palettes.hpp"
#include "app/presentation/visual_random.hpp"

namespace zephyrion::look {

class Backdrop {
 public:
  Backdrop(int32_t width, int32_t height);
  ~Backdrop();

  // The sky to show (0..6 the stages', kFinalSky the final battle's). A change flows in
  // over a few seconds; one `atOnce` (a game's start) is worked out whole at once, unless
  // the title has readied it already.
  void Show(int sky, bool atOnce);
  int Sky() const { return sky_; }
  // Moves everything on by the tick's milliseconds, and works out a few bands of what the
  // next ticks bring into view: the rows the drift uncovers, and those a flowing sky
  // reaches.
  void Advance(int32_t elapsedMs);
  // At each frame of the title: from the second on (the first comes as soon as it can),
  // the first stage's sky, which the fire button starts, is worked out a few bands a frame.
  // (A stage chosen by its key is worked out as it starts.)
  void WaitOnTitle();
  // Covers the whole canvas.
  void Draw(Canvas canvas) const;

  // The bands of matter worked out so far, and those of them that a draw had to work out
  // itself because the work ahead had not reached them.
  int64_t BandsWorkedOut() const { return bandsWorkedOut_; }
  int64_t BandsWorkedOutLate() const { return bandsLate_; }

 private:
  struct Matter;  // a sky's distant matter, worked out band by band
  struct Clouds;  // what a band is worked out with
  struct Mote {   // a star or a speck of dust
    double x, y;
    uint8_t layer;
    uint8_t level;  // 0..255: how bright it is within its layer
  };

  void Prepare(int sky);
  void Forget();  // the matter of the skies no longer shown
  // Works out the bands of the rows from `top` to `bottom` of the screen, as they stand at
  // every drift from `drift` to `later` (which may pass the picture's end), while
  // `allowance` lasts.
  void Ready(int sky, double drift, double later, int32_t top, int32_t bottom, int32_t& allowance);
  bool Held(const Matter& matter, int32_t band) const;
  const uint32_t* Band(Matter& matter, int32_t band) const;
  void WorkOut(Matter& matter, int32_t band) const;
  // Row `row` of the sky's picture, `width` pixels of it.
  void DrawPictureRow(int sky, int32_t row, uint32_t* to, int32_t width) const;
  void DrawMatter(Canvas canvas) const;
  void DrawMotes(Canvas canvas) const;
  void Scatter(Mote& mote, bool anywhere);

  int32_t width_, height_;
  int32_t bandSlots_ = 2;  // the bands each sky keeps
  // Bands are worked out ahead of their rows coming into view, and while drawing when the
  // work ahead has not reached them: a cache, which drawing may fill.
  std::array<std::unique_ptr<Matter>, kSkies> matter_;
  std::unique_ptr<Clouds> clouds_;
  mutable std::vector<uint32_t> scratch_;  // the incoming sky's row where two skies blend
  mutable int64_t bandsWorkedOut_ = 0;
  mutable int64_t bandsLate_ = 0;
  bool titleShown_ = false;  // its first frame, which the work ahead leaves alone
  int sky_ = 0;
  int leaving_ = -1;         // the sky that flows out, or -1
  double boundary_ = 0;      // the row down to which the new sky has flowed in
  double drift_ = 0;         // how far the matter has drifted, in rows
  double leavingDrift_ = 0;  // the same for the sky that flows out
  int32_t blend_ = 256;      // of the motes' colours, from the last sky to this one
  std::vector<Mote> motes_;
  VisualRandom random_;
};

}  // namespace zephyrion::look

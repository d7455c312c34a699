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
  // over a few seconds, unless `atOnce`.
  void Show(int sky, bool atOnce);
  int Sky() const { return sky_; }
  // Moves everything on by the tick's milliseconds.
  void Advance(int32_t elapsedMs);
  // Covers the whole canvas.
  void Draw(Canvas canvas) const;

 private:
  struct Matter;  // a sky's distant matter, worked out as it comes into view
  struct Mote {   // a star or a speck of dust
    double x, y;
    uint8_t layer;
    uint8_t level;  // 0..255: how bright it is within its layer
  };

  void Prepare(int sky);
  void Forget();  // the matter of the skies no longer shown
  const uint32_t* Band(Matter& matter, int32_t row) const;
  // Row `row` of the sky's picture, `width` pixels of it.
  void DrawPictureRow(int sky, int32_t row, uint32_t* to, int32_t width) const;
  void DrawMatter(Canvas canvas) const;
  void DrawMotes(Canvas canvas) const;
  void Scatter(Mote& mote, bool anywhere);

  int32_t width_, height_;
  int32_t bandSlots_ = 2;  // the bands each sky keeps
  // The matter's bands are worked out while it is drawn: a cache, which drawing fills.
  std::array<std::unique_ptr<Matter>, kSkies> matter_;
  mutable std::vector<uint32_t> scratch_;  // the incoming sky's row where two skies blend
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

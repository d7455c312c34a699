#pragma once

#include <cstdint>

namespace zephyrion {

// Integer rectangle; right and bottom are exclusive.
struct Rect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  // Rectangles that only share an edge do not overlap.
  bool Overlaps(const Rect& o) const {
    return Left < o.Right && Right > o.Left && Top < o.Bottom && Bottom > o.Top;
  }
  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Truncation toward zero, as the rectangles of sprites use it. Values beyond any
// playfield (and NaN) are pinned far outside it instead of overflowing.
int32_t TruncateCoordinate(double value);

}  // namespace zephyrion

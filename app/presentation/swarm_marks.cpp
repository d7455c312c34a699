#include "app/presentation/swarm_marks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bosses/boss1.hpp"
#include "platform/sprite.hpp"

namespace zephyrion::look {
namespace {

constexpr Rgb kSwarmGlow{150, 45, 30};  // the cells' coral, as light
constexpr Rgb kSwarmRim{255, 110, 80};
constexpr Rgb kNewCell{255, 150, 110};
constexpr int32_t kNewMs = 700;    // how long a new cell is marked
constexpr int32_t kPulseMs = 900;  // one beat of the swarm's glow
constexpr double kChevronGap = 6;  // between the cell and its chevron

void CollectCells(const TSprite& sprite, std::vector<const TBoss1*>& cells) {
  for (int i = 0; i < sprite.Count(); ++i) {
    const TSprite& child = *sprite.Child(i);
    if (const auto* cell = dynamic_cast<const TBoss1*>(&child)) cells.push_back(cell);
    CollectCells(child, cells);
  }
}

// A chevron of two streaks at (x, y), its point `dir` (+1 down, -1 up) into the field.
void Chevron(Canvas canvas, double x, double y, int dir, double size, Rgb colour) {
  AddStreak(canvas, x - size, y - dir * size, x, y, colour);
  AddStreak(canvas, x + size, y - dir * size, x, y, colour);
}

}  // namespace

void SwarmMarks::Advance(const TSpriteEngine& engine, int32_t elapsedMs) {
  clockMs_ += elapsedMs;
  std::vector<const TBoss1*> found;
  CollectCells(engine, found);
  std::erase_if(cells_, [](const Cell& cell) { return !cell.sprite; });
  for (Cell& cell : cells_)
    cell.ageMs += elapsedMs;
  for (const TBoss1* sprite : found) {
    const bool known = std::any_of(cells_.begin(), cells_.end(), [sprite](const Cell& cell) {
      return cell.sprite.Names(sprite);
    });
    // The swarm's first cell is the boss coming in, not a split: it is marked too.
    if (!known) cells_.push_back({sprite, 0});
  }
}

void SwarmMarks::Draw(Canvas canvas) const {
  const double beat = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * clockMs_ / kPulseMs);
  for (const Cell& cell : cells_) {
    const TBoss1* sprite = cell.sprite.get();
    if (sprite == nullptr) continue;
    const double x = sprite->AbsoluteX() + sprite->Width / 2.0;
    const double y = sprite->AbsoluteY() + sprite->Height / 2.0;
    const double size = std::max(sprite->Width, sprite->Height) / 2.0;
    // One halo and one rim for every cell, beating together: they are one creature.
    AddLight(canvas, x, y, size * (2.0 + 0.3 * beat), Scaled(kSwarmGlow, 180 + int(76 * beat)));
    AddRing(canvas, x, y, size + 3 + beat, 2, Scaled(kSwarmRim, 140 + int(116 * beat)));
    if (cell.ageMs >= kNewMs) continue;
    const double left = 1.0 - static_cast<double>(cell.ageMs) / kNewMs;
    const Rgb mark = Scaled(kNewCell, static_cast<int>(256 * left));
    AddRing(canvas, x, y, size * (1.2 + 2.5 * left), 3, mark);
    // Cells come in at the top and the bottom edges; the chevron points into the field.
    const int dir = y < canvas.height / 2.0 ? 1 : -1;
    Chevron(canvas, x, y + dir * (size + kChevronGap + 6 * left), dir, 6, mark);
  }
}

}  // namespace zephyrion::look

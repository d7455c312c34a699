// The enhanced look's lights that come and go: explosions, sparks, flashes, shockwave
// rings and debris, each a few hundred milliseconds of light that the look sets off when
// the game tells it that something burst, and that move and fade on their own.
#pragma once

#include <cstdint>
#include <vector>

#include "app/presentation/light.hpp"
#include "app/presentation/visual_random.hpp"

namespace zephyrion::look {

// The two colours an explosion takes from what burst: its body and its brightest parts.
struct BurstColours {
  Rgb body;
  Rgb light;
};

class Effects {
 public:
  // An enemy's burst over its rectangle (x, y the centre): a flash, a fireball and
  // sparks in its own colours, sized to it.
  void Burst(double x, double y, double width, double height, const BurstColours& colours);
  // A bullet put out: a small pop.
  void Pop(double x, double y, Rgb colour);
  // The ship's loss: the largest explosion, two rings and the hull's debris flying out;
  // its flash at half its light when flashes are reduced.
  void ShipExplosion(double x, double y, bool reducedFlash);
  // A light that closes in on where a new ship appears.
  void ShipArrival(double x, double y);
  // The bomb's shockwave: rings that race out from the ship across the field.
  void Shockwave(double x, double y);
  // A boss's death: explosions all over its hull for about a second, then a last blast.
  void DeathChain(double left, double top, double width, double height,
                  const BurstColours& colours);

  void Advance(int32_t elapsedMs);
  void Draw(Canvas canvas) const;
  void Clear() { lights_.clear(); }
  bool Idle() const { return lights_.empty(); }

 private:
  enum class Shape : uint8_t { Glow, Ball, Ring, Spark };
  struct Light {
    Shape shape;
    double x, y;
    double vx = 0, vy = 0;  // px per ms: most lights stay where they are born
    double drag = 1;        // share of the speed kept per ms
    double radius;          // px (a spark's radius is its length)
    double grow = 0;        // px per ms
    double width = 0;       // a ring's, px
    Rgb hot, cool;          // its colour when it starts and when it ends
    int32_t lifeMs;
    int32_t ageMs = 0;  // below 0: it starts later
  };

  void Add(const Light& light) { lights_.push_back(light); }
  void Sparks(double x, double y, int count, double speed, const BurstColours& colours,
              int32_t lifeMs, int32_t delayMs);
  void Fireball(double x, double y, double size, const BurstColours& colours, int32_t delayMs);

  std::vector<Light> lights_;
  VisualRandom random_{0x5EED1234u};
};

}  // namespace zephyrion::look

/*
 * Turns game events such as kills, the ship's loss and a boss's death into short-lived lights
 * drawn on the canvas. The event methods paint nothing: they build their effects out of four
 * shapes (glow, ball, ring and spark) with random spread, and hand each light to Add. Advance then
 * ages, moves and finally removes the lights held in `lights_`, and Draw works out each one's
 * colour and strength from its age alone. A light's age may start below zero, which is how a
 * delayed part of an effect waits its turn. Speeds and growth are in pixels per millisecond.
 */
#include "app/presentation/effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zephyrion::look {
namespace {

constexpr Rgb kWhiteHot{255, 246, 226};
constexpr Rgb kFire{255, 214, 150};
constexpr Rgb kFlame{230, 120, 40};
constexpr Rgb kEmber{200, 50, 16};        // what every flame cools to, whatever burst
constexpr Rgb kHullLight{210, 245, 255};  // the ship's ice white and azure
constexpr Rgb kHullBody{60, 170, 255};
constexpr Rgb kShockHot{190, 205, 255};
constexpr Rgb kShockCool{70, 90, 255};  // the bomb flash's blue
constexpr int32_t kChainMs = 1000;      // a boss's death burns this long

// The strength left at share `t` of a life; a higher power dims sooner, so at t = 0.5 a power of 2
// leaves 0.25. The floor at 0 matters because pow of a negative base with a fractional power is
// not a number.
double Fade(double t, double power) {
  return std::pow(std::max(0.0, 1 - t), power);
}

}  // namespace

// For a spark `radius` is the length of its streak, not a size. `lifeMs` is an upper limit: with
// 600, the sparks last 300 to 600 ms.
void Effects::Sparks(double x, double y, int count, double speed, const BurstColours& colours,
                     int32_t lifeMs, int32_t delayMs) {
  for (int i = 0; i < count; ++i) {
    const double angle = random_.Between(0, 2 * std::numbers::pi);
    // Uneven speeds fill the burst; with equal ones the sparks would fly out as a ring.
    const double v = speed * random_.Between(0.35, 1.0);
    // Drag is the share of speed kept per millisecond, so 0.996 leaves about two thirds after 100
    // ms.
    Add({.shape = Shape::Spark,
         .x = x,
         .y = y,
         .vx = v * std::cos(angle),
         .vy = v * std::sin(angle),
         .drag = 0.996,
         .radius = random_.Between(4, 9),
         .hot = random_.Below(2) == 0 ? kWhiteHot : colours.light,
         .cool = colours.body,
         .lifeMs = static_cast<int32_t>(lifeMs * random_.Between(0.5, 1.0)),
         .ageMs = -delayMs});
  }
}

// A flash, a white-hot core, tongues of flame thrown outward and a few embers.
void Effects::Fireball(double x, double y, double size, const BurstColours& colours,
                       int32_t delayMs) {
  Add({.shape = Shape::Glow,
       .x = x,
       .y = y,
       .radius = size * 1.6,
       .grow = size * 0.003,
       .hot = Scaled(kWhiteHot, 130),
       .cool = Scaled(colours.light, 60),
       .lifeMs = 110,
       .ageMs = -delayMs});
  Add({.shape = Shape::Ball,
       .x = x,
       .y = y,
       .radius = size * 0.3,
       .grow = size * 0.0015,
       .hot = kWhiteHot,
       .cool = Mixed(kFire, colours.light, 110),
       .lifeMs = 170,
       .ageMs = -delayMs});
  const int tongues = 5;
  for (int i = 0; i < tongues; ++i) {
    const double angle = random_.Between(0, 2 * std::numbers::pi);
    // Speed grows with the square root of the size: a size of 96 throws its tongues twice as fast
    // as one of 24.
    const double speed = random_.Between(0.04, 0.09) * std::sqrt(size / 24);
    // Each tongue starts up to 60 ms after the flash, so that the flames don't all leave at once.
    Add({.shape = Shape::Ball,
         .x = x,
         .y = y,
         .vx = speed * std::cos(angle),
         .vy = speed * std::sin(angle),
         .drag = 0.995,
         .radius = size * random_.Between(0.3, 0.46),
         .grow = size * 0.0012,
         .hot = Mixed(kFlame, colours.body, 90),
         .cool = Scaled(Mixed(colours.body, kEmber, 150), 120),
         .lifeMs = static_cast<int32_t>(random_.Between(300, 460)),
         .ageMs = -delayMs - static_cast<int32_t>(random_.Between(0, 60))});
  }
  for (int i = 0; i < 3; ++i) {
    const double angle = random_.Between(0, 2 * std::numbers::pi);
    const double speed = random_.Between(0.02, 0.05);
    Add({.shape = Shape::Glow,
         .x = x,
         .y = y,
         .vx = speed * std::cos(angle),
         .vy = speed * std::sin(angle),
         .drag = 0.997,
         .radius = 3,
         .hot = colours.light,
         .cool = Scaled(colours.body, 120),
         .lifeMs = static_cast<int32_t>(random_.Between(600, 900)),
         .ageMs = -delayMs});
  }
}

// The box's longer side sets the scale. At 32 the ring opens from 9.6 pixels by 0.164 a
// millisecond, to about 46 when it ends.
void Effects::Burst(double x, double y, double width, double height, const BurstColours& colours) {
  const double size = std::max(width, height);
  Fireball(x, y, size, colours, 0);
  Add({.shape = Shape::Ring,
       .x = x,
       .y = y,
       .radius = size * 0.3,
       .grow = 0.1 + size * 0.002,
       .width = 2.5,
       .hot = colours.light,
       .cool = colours.body,
       .lifeMs = 220});
  // A size of 32 gives 12 sparks; below 20 it stays at 8, and from 55 up at 22.
  const int count = std::clamp(static_cast<int>(size / 2.5), 8, 22);
  Sparks(x, y, count, 0.3 * std::pow(size / 32, 0.3), colours, 600, 0);
}

void Effects::Pop(double x, double y, Rgb colour) {
  Add({.shape = Shape::Glow,
       .x = x,
       .y = y,
       .radius = 10,
       .grow = 0.02,
       .hot = Scaled(kWhiteHot, 170),
       .cool = Scaled(colour, 120),
       .lifeMs = 130});
  Sparks(x, y, 4, 0.14, {colour, kWhiteHot}, 220, 0);
}

// The player's loss is the largest explosion the game shows, in the player's own ice and
// azure: a flash that lights half the field, a shockwave ring and a second one close behind
// it, the hull thrown out in pieces, and fire where the ship was. Reduced flashes keep the
// flash at half its light.
void Effects::ShipExplosion(double x, double y, bool reducedFlash) {
  const BurstColours hull{kHullBody, kHullLight};
  Add({.shape = Shape::Glow,
       .x = x,
       .y = y,
       .radius = 150,
       .grow = 0.08,
       .hot = Scaled(kWhiteHot, reducedFlash ? 115 : 230),
       .cool = Scaled(kHullBody, 90),
       .lifeMs = 420});
  // Both rings grow at the same rate, so the thinner one, 120 ms later, stays 36 pixels inside the
  // first.
  for (const int32_t delayMs : {0, 120}) {
    Add({.shape = Shape::Ring,
         .x = x,
         .y = y,
         .radius = 8,
         .grow = 0.3,
         .width = delayMs == 0 ? 11.0 : 6.0,
         .hot = kHullLight,
         .cool = kHullBody,
         .lifeMs = 560,
         .ageMs = -delayMs});
  }
  for (int i = 0; i < 6; ++i) {
    const double dx = random_.Between(-16, 16);
    const double dy = random_.Between(-16, 16);
    Fireball(x + dx, y + dy, 46, {{255, 120, 60}, kFire}, i * 60);
  }
  Sparks(x, y, 56, 0.5, hull, 1400, 0);
  Sparks(x, y, 20, 0.24, {{255, 150, 80}, kFire}, 900, 60);
}

// The negative growth makes the ring close in on the ship, from 64 pixels to about 6 over its 340
// ms. Its colour runs from dim to bright, against the fade.
void Effects::ShipArrival(double x, double y) {
  Add({.shape = Shape::Ring,
       .x = x,
       .y = y,
       .radius = 64,
       .grow = -0.17,
       .width = 5,
       .hot = Scaled(kHullLight, 140),
       .cool = kHullLight,
       .lifeMs = 340});
  // Starts 40 ms before the ring is gone, so that the two overlap.
  Add({.shape = Shape::Glow,
       .x = x,
       .y = y,
       .radius = 34,
       .grow = -0.03,
       .hot = Scaled(kHullLight, 200),
       .cool = Scaled(kHullBody, 90),
       .lifeMs = 260,
       .ageMs = -300});
}

// The leading ring reaches about 588 pixels in its 720 ms; the later, slower one drops further
// behind it and ends near 405.
void Effects::Shockwave(double x, double y) {
  Add({.shape = Shape::Glow,
       .x = x,
       .y = y,
       .radius = 120,
       .grow = 0.1,
       .hot = Scaled(kShockHot, 200),
       .cool = Scaled(kShockCool, 60),
       .lifeMs = 300});
  Add({.shape = Shape::Ring,
       .x = x,
       .y = y,
       .radius = 12,
       .grow = 0.8,
       .width = 16,
       .hot = kShockHot,
       .cool = kShockCool,
       .lifeMs = 720});
  Add({.shape = Shape::Ring,
       .x = x,
       .y = y,
       .radius = 8,
       .grow = 0.62,
       .width = 6,
       .hot = kWhiteHot,
       .cool = kShockHot,
       .lifeMs = 640,
       .ageMs = -90});
}

// Small blasts spread over the box for kChainMs, then one large blast at its centre. All of it is
// queued by this one call, through delays.
void Effects::DeathChain(double left, double top, double width, double height,
                         const BurstColours& colours) {
  const int count = std::clamp(static_cast<int>(width * height / 1800), 10, 22);
  for (int i = 0; i < count; ++i) {
    // Each blast has its own slot of the chain and starts in the first four fifths of it: with 16
    // blasts, number 4 starts 250 to 300 ms in. The last one thus still starts before the finale.
    const auto delay = static_cast<int32_t>(kChainMs * (i + random_.Between(0, 0.8)) / count);
    const double x = left + random_.Between(0.1, 0.9) * width;
    const double y = top + random_.Between(0.1, 0.9) * height;
    const double size = random_.Between(22, 44);
    Fireball(x, y, size, colours, delay);
    Sparks(x, y, 8, 0.3, colours, 500, delay);
  }
  const double x = left + width / 2, y = top + height / 2;
  const double size = std::max(width, height);
  Add({.shape = Shape::Glow,
       .x = x,
       .y = y,
       .radius = size * 0.9,
       .grow = 0.1,
       .hot = Scaled(kWhiteHot, 230),
       .cool = Scaled(colours.light, 90),
       .lifeMs = 420,
       .ageMs = -kChainMs});
  Add({.shape = Shape::Ring,
       .x = x,
       .y = y,
       .radius = 10,
       .grow = 0.55,
       .width = 12,
       .hot = kWhiteHot,
       .cool = colours.light,
       .lifeMs = 650,
       .ageMs = -kChainMs});
  for (int i = 0; i < 5; ++i) {
    Fireball(x + random_.Between(-0.25, 0.25) * width, y + random_.Between(-0.25, 0.25) * height,
             size * 0.45, colours, kChainMs + i * 40);
  }
  Sparks(x, y, 40, 0.5, colours, 1100, kChainMs);
}

void Effects::Advance(int32_t elapsedMs) {
  // A long stall moves the lights by 100 ms at most, and a negative time not at all.
  const int32_t ms = std::clamp(elapsedMs, 0, 100);
  for (Light& light : lights_) {
    light.ageMs += ms;
    if (light.ageMs <= 0) continue;
    // A light whose delay ends within this tick moves only for the time since then: from age -30,
    // a tick of 100 ms moves it for 70.
    const int32_t moving = std::min(ms, light.ageMs);
    const double keep = std::pow(light.drag, moving);
    // Raising the drag to the elapsed time makes the loss of speed the same however the time is
    // split into ticks.
    light.x += light.vx * moving;
    light.y += light.vy * moving;
    light.vx *= keep;
    light.vy *= keep;
    // Shrinking lights must not reach a negative radius.
    light.radius = std::max(0.0, light.radius + light.grow * moving);
  }
  // Waiting lights have a negative age and so survive this. Removing the spent ones keeps the
  // share of life in Draw below 1 after each Advance.
  std::erase_if(lights_, [](const Light& light) { return light.ageMs >= light.lifeMs; });
}

void Effects::Draw(Canvas canvas) const {
  for (const Light& light : lights_) {
    if (light.ageMs < 0) continue;
    const double t = static_cast<double>(light.ageMs) / light.lifeMs;
    // The cool colour is reached at about 77% of the life, before the light is gone; halfway
    // through, the mix stands at 166 of 256.
    const Rgb colour = Mixed(light.hot, light.cool, static_cast<int>(256 * std::min(1.0, t * 1.3)));
    switch (light.shape) {
      case Shape::Glow:
        AddLight(canvas, light.x, light.y, light.radius, Scaled(colour, 256 * Fade(t, 2)));
        break;
      case Shape::Ball:
        AddLight(canvas, light.x, light.y, light.radius, Scaled(colour, 256 * Fade(t, 1.6)),
                 Falloff::Ball);
        break;
      case Shape::Ring:
        AddRing(canvas, light.x, light.y, light.radius, light.width * (1 - 0.6 * t),
                Scaled(colour, 256 * Fade(t, 1.2)));
        break;
      case Shape::Spark: {
        // Dividing the length by the speed gives the time to look back along the path: 6 pixels at
        // 0.3 is 20 ms. The tail so keeps its length as the spark slows, and a spark at rest
        // avoids a division by zero.
        const double speed = std::hypot(light.vx, light.vy);
        const double reach = speed > 0 ? light.radius / speed : 0;
        AddStreak(canvas, light.x - light.vx * reach, light.y - light.vy * reach, light.x, light.y,
                  Scaled(colour, 256 * Fade(t, 1)));
        break;
      }
    }
  }
}

}  // namespace zephyrion::look

/*
 * Turns what happens in the game into light, sound and motion over its picture. The event methods
 * draw nothing: they start lights, timers, wrecks and sounds, which the following frames show. In
 * a frame, DrawBackground moves the clocks on and paints the sky, DrawEffects lays the lights over
 * what has been drawn since and shakes the result, and DrawOverlay adds what must stand still. The
 * ship and the bosses are held through references that are tested before use, since a sprite may
 * be gone by the time it is drawn.
 */
#include "app/presentation/presentation.hpp"

#include <algorithm>
#include <cmath>

#include "app/presentation/heads_up.hpp"
#include "app/presentation/help_lines.hpp"
#include "bosses/boss_shot.hpp"
#include "enemies/enemy_shot.hpp"
#include "final/hazard_ray.hpp"
#include "final/wind.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/host.hpp"
#include "platform/image_list.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"
#include "world/game_world.hpp"
#include "world/player.hpp"

namespace zephyrion::look {
namespace {

constexpr int32_t kShakeMs = 450;
constexpr double kShakePx = 6;  // at its strongest
constexpr int32_t kWarningMs = 2300;
constexpr int32_t kWarningBlinkMs = 1500;  // it blinks, then holds and fades
constexpr int kWarningSize = 26;
constexpr int32_t kWarningY = 200;
constexpr int32_t kBurstGapMs = 40;  // bursts that come closer together share a sound
constexpr int32_t kBossHitGapMs = 70;
constexpr int32_t kShotGapMs = 60;
// With a beat of 170 ms the bursts fall at about 0, 170, 340, 510, 680 and 850 ms, and the boom
// follows at 1000.
constexpr int32_t kChainSoundMs = 1000;  // a boss's death rumbles on as long as it burns
constexpr int32_t kChainBeatMs = 170;
constexpr int32_t kWreckMs = 900;  // a fallen boss's hull burns out under its explosions
constexpr Rgb kEmber{150, 40, 20};
constexpr int kPauseLevel = 110;  // of 256: how much of the paused picture shows
constexpr Rgb kWarningRed{255, 70, 56};
constexpr Rgb kStruckTint{120, 115, 130};
constexpr Rgb kShipHalo{40, 110, 150};
constexpr Rgb kMuzzle{120, 210, 255};

struct Centre {
  double x, y;
};
// Halved as a double, so a sprite of odd width keeps its half pixel.
Centre CentreOf(const TSprite& sprite) {
  return {sprite.AbsoluteX() + sprite.Width / 2.0, sprite.AbsoluteY() + sprite.Height / 2.0};
}

// What the bomb and the shots put out like a flame: bullets and rays, no enemies.
bool IsBullet(const TSprite& sprite) {
  return dynamic_cast<const TEnemyShot*>(&sprite) || dynamic_cast<const TBossShot*>(&sprite) ||
         dynamic_cast<const THazardRay*>(&sprite) || dynamic_cast<const TWind*>(&sprite);
}

// Weights of 3, 6 and 1 tenths: white gives 255, pure green 153, pure blue 25.
int Luminance(uint32_t p) {
  return static_cast<int>((((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10);
}

// The colour raised until its strongest channel reaches `top`.
Rgb Brightened(double r, double g, double b, double top) {
  // Only the ratio of the channels counts, so sums serve as well as means: 300, 150, 0 with a top
  // of 230 becomes 230, 115, 0. The 1.0 avoids a division by zero for black.
  const double most = std::max({r, g, b, 1.0});
  auto channel = [&](double v) {
    return static_cast<uint8_t>(std::clamp(v * top / most, 0.0, 255.0));
  };
  return {channel(r), channel(g), channel(b)};
}

// Where and which pattern an image sprite shows (centred in its rectangle).
struct Shown {
  const TPictureCollectionItem* image = nullptr;
  int32_t pattern = 0, x = 0, y = 0;
};
// The image stays null for a sprite that is no image sprite or has no image, and callers must test
// it before using the rest. An image larger than its sprite starts outside it: 64 px in a width of
// 40 begins 12 px to the left.
Shown ShownOf(const TSprite& sprite) {
  const auto* image = dynamic_cast<const TImageSprite*>(&sprite);
  if (!image || !image->Image) return {};
  const Rect r = sprite.BoundsRect();
  return {image->Image, TruncateCoordinate(image->FramePos) + image->FrameStart,
          r.Left + (sprite.Width - image->Image->ItemWidth()) / 2,
          r.Top + (sprite.Height - image->Image->ItemHeight()) / 2};
}

}  // namespace

// The parameter has been moved from by the time sounds_ is built, so the folder is taken from
// options_; that member must therefore stay declared before sounds_.
Presentation::Presentation(const GameWorld& game, Host& host, PresentationOptions options)
    : game_(game),
      host_(host),
      options_(std::move(options)),
      backdrop_(host.BackSurface().Width(), host.BackSurface().Height()),
      sounds_(host, options_.dataDir) {}

// The order matters: the sounds' clock moves first, so that effects that have ended free their
// voices before SoundChain asks for one, and FollowShip comes after the lights have advanced, so
// that a new arrival light is first drawn at its full age of 0.
void Presentation::DrawBackground(Surface& surface, int32_t elapsedMs) {
  clockMs_ += elapsedMs;
  sounds_.Advance(elapsedMs);
  backdrop_.Show(SkyOfStage(game_.State.Stage, backdrop_.Sky()), false);
  backdrop_.Advance(elapsedMs);
  effects_.Advance(elapsedMs);
  gauge_.Advance(game_, elapsedMs);
  swarm_.Advance(game_.DXSpriteEngine, elapsedMs);
  warningMs_ = std::max(0, warningMs_ - elapsedMs);
  shakeMs_ = std::max(0, shakeMs_ - elapsedMs);
  SoundChain(elapsedMs);
  for (Wreck& wreck : wrecks_)
    wreck.ageMs += elapsedMs;
  // Removing a wreck at kWreckMs also keeps the share left in DrawWrecks above 0, as its square
  // root needs.
  std::erase_if(wrecks_, [](const Wreck& wreck) { return wreck.ageMs >= kWreckMs; });
  FollowShip();
  backdrop_.Draw(Canvas::Of(surface));
}

// The wrecks lie lowest and the explosions on top. The shake comes last because it moves the
// pixels drawn so far; what is drawn after this call, such as the overlay, does not shake.
void Presentation::DrawEffects(Surface& surface) {
  const Canvas canvas = Canvas::Of(surface);
  DrawWrecks(canvas);
  DrawStruckBoss(canvas);
  struck_.reset();  // a flash lasts one frame
  DrawShipHalo(canvas);
  swarm_.Draw(canvas);
  effects_.Draw(canvas);
  ShakeFinishedPicture(canvas);
}

void Presentation::DrawOverlay(Surface& surface) {
  gauge_.Draw(Canvas::Of(surface));
  DrawWarning(surface);
  DrawHeadsUpPlate(surface, host_.Text(), game_.State);
}

void Presentation::DimForPause(Surface& surface) {
  // Works on the pixels as they stand, so a second call on the same picture darkens it again: 200
  // becomes 85, then 36.
  Darken(Canvas::Of(surface), kPauseLevel);
}

void Presentation::DrawPauseHelp(Surface& surface, Language language) {
  // Qualified, as the bare name would find this method instead of the free function.
  look::DrawPauseHelp(surface, host_.Text(), language);
}

void Presentation::DrawTitleHelp(Surface& surface, Language language) {
  look::DrawTitleHelp(surface, host_.Text(), language);
}

// May be called frame after frame: PlayTitleLoop returns at once while the loop sounds, and starts
// it again on a return to the title, since GameStarted has stopped it.
void Presentation::TitleShown(int32_t elapsedMs) {
  sounds_.Advance(elapsedMs);
  // The title's music opens its stream from the second frame, as the sound device opens
  // once the first is shown.
  if (titleShown_) sounds_.PlayTitleLoop();
  titleShown_ = true;
  backdrop_.WaitOnTitle();  // the first stage's sky, a few bands a frame
}

void Presentation::GameStarted(const TSprite& ship) {
  effects_.Clear();
  gauge_.Clear();
  swarm_.Clear();
  wrecks_.clear();
  warningMs_ = shakeMs_ = chainMs_ = 0;
  backdrop_.Show(SkyOfStage(game_.State.Stage, 0), true);
  // Noted here so that FollowShip takes this ship for known and does not set off a second arrival.
  ship_ = game_.PlayerRef.get();
  const Centre c = CentreOf(ship);
  effects_.ShipArrival(c.x, c.y);
  sounds_.StopTitleLoop();
  sounds_.PlayCue(kGameStartSound);
}

void Presentation::ShipFired(const TSprite& shot) {
  const Centre c = CentreOf(shot);
  // The flash sits at the shot's lower edge, the end towards the ship.
  effects_.Pop(c.x, shot.AbsoluteY() + shot.Height, kMuzzle);
  // Shots tapped in every other tick would pile up a few decibels over the music.
  sounds_.Play(kShotSound, kShotGapMs);
}

void Presentation::BombSetOff(const TSprite& ship) {
  const Centre c = CentreOf(ship);
  effects_.Shockwave(c.x, c.y);
  shakeMs_ = kShakeMs;
  // Play steps the music back itself when this sound starts; ShipLost, which plays none here, has
  // to ask for it.
  sounds_.Play(kBombSound);
}

void Presentation::ShipLost(const TSprite& ship) {
  const Centre c = CentreOf(ship);
  effects_.ShipExplosion(c.x, c.y, options_.reducedFlashes);
  sounds_.DuckMusic();
}

void Presentation::Destroyed(const TSprite& target, Cause) {
  const Centre c = CentreOf(target);
  // Bullets end in a silent pop, so clearing a full screen of them takes no voices from the
  // bursts.
  if (IsBullet(target)) {
    effects_.Pop(c.x, c.y, ColoursOf(target).light);
    return;
  }
  effects_.Burst(c.x, c.y, target.Width, target.Height, ColoursOf(target));
  // The random extra step breaks up a fixed cycle. The index moves on even if Play then holds the
  // sound back, and SoundChain goes on from the same index.
  burstVariation_ = (burstVariation_ + 1 + random_.Below(2)) % std::size(kBurstSounds);
  sounds_.Play(kBurstSounds[burstVariation_], kBurstGapMs);
}

void Presentation::BossStruck(const TSprite& boss) {
  // Only the last boss struck is remembered, so several hits between two frames make one flash.
  struck_ = &boss;
  sounds_.Play(kBossHitSound, kBossHitGapMs);
}

void Presentation::FightBegan(const TSprite& boss) {
  gauge_.FightBegan(boss);
  warningMs_ = kWarningMs;
  // A cue, so neither the voice limit nor a gap can hold it back.
  sounds_.PlayCue(kWarningSound);
}

void Presentation::BossFell(const TSprite& boss) {
  const Rect r = boss.BoundsRect();
  effects_.DeathChain(r.Left, r.Top, r.Width(), r.Height(), ColoursOf(boss));
  if (const Shown shown = ShownOf(boss); shown.image && boss.Visible) {
    // Image, pattern and place are copied out now, because the hull is drawn only after the boss
    // itself is gone.
    wrecks_.push_back({&boss, shown.image, shown.pattern, shown.x, shown.y, 0});
  }
  chainMs_ = kChainSoundMs;
  // A beat already due, together with the call below, makes the first burst sound at once instead
  // of a frame later.
  chainBeatMs_ = 0;
  SoundChain(0);
}

// A burst on every beat while a boss burns, and the bomb's boom as its last blast.
void Presentation::SoundChain(int32_t elapsedMs) {
  if (chainMs_ <= 0) return;
  chainMs_ -= elapsedMs;
  chainBeatMs_ -= elapsedMs;
  // The frame that ends the chain plays the boom alone, even if a beat is due as well.
  if (chainMs_ <= 0) {
    sounds_.Play(kBombSound);
    return;
  }
  if (chainBeatMs_ > 0) return;
  // Added, not set, so that lateness carries over: a beat noticed 10 ms late leaves 160 ms to the
  // next, and the rhythm does not drift with the frame rate.
  chainBeatMs_ += kChainBeatMs;
  burstVariation_ = (burstVariation_ + 1) % static_cast<int>(std::size(kBurstSounds));
  sounds_.Play(kBurstSounds[burstVariation_]);
}

void Presentation::ExtraLife(int8_t lives) {
  // A glint on the newest life icon.
  const int32_t icon = std::clamp<int32_t>(lives, 1, 5) - 1;
  // The icons are 25 px apart and the glint sits 12 px into one: 3 lives give 25 * 2 + 12 = 62.
  // More than 5 lives light the fifth place.
  effects_.Pop(25 * icon + 12, game_.State.ScreenHeight - 9, {255, 230, 120});
  sounds_.PlayCue(kExtraLifeSound);
}

// The colours are kept per image, not per pattern, so the first pattern asked about decides for
// the whole image. The fallback is not stored, and an image whose pixels cannot be had yet is
// tried again next time.
BurstColours Presentation::ColoursOf(const TSprite& sprite) {
  const Shown shown = ShownOf(sprite);
  const BurstColours none{{255, 140, 60}, {255, 220, 150}};
  if (!shown.image) return none;
  if (auto known = colours_.find(shown.image); known != colours_.end()) return known->second;
  const std::optional<PixelView> pixels = shown.image->PatternPixels(shown.pattern);
  if (!pixels) return none;
  // The mean of its visible pixels, and of the brighter half of them.
  double sum[3] = {0, 0, 0}, bright[3] = {0, 0, 0};
  int64_t count = 0, brightCount = 0, lightSum = 0;
  for (int pass = 0; pass < 2; ++pass) {
    // The first pass finds the mean brightness, the second keeps what reaches it: of pixels at 40,
    // 60 and 200 the mean is 100 and only the last counts. The brightest pixel is never below the
    // mean, so the second sum is not empty if the first was not.
    const int64_t mean = count ? lightSum / count : 0;
    for (int32_t y = 0; y < pixels->height; ++y) {
      const uint32_t* row = pixels->pixels + y * pixels->pitch;
      for (int32_t x = 0; x < pixels->width; ++x) {
        const uint32_t p = row[x];
        const int light = Luminance(p);
        // Mostly transparent and nearly black pixels would drag the colour towards grey.
        if ((!pixels->opaque && (p >> 24) < 128) || light < 16) continue;
        double* into = pass == 0 ? sum : bright;
        if (pass == 1 && light < mean) continue;
        into[0] += (p >> 16) & 0xFF;
        into[1] += (p >> 8) & 0xFF;
        into[2] += p & 0xFF;
        if (pass == 0) {
          ++count;
          lightSum += light;
        } else {
          ++brightCount;
        }
      }
    }
  }
  if (count == 0) return none;
  const BurstColours colours{
      Brightened(sum[0], sum[1], sum[2], 230),
      Mixed(Brightened(bright[0], bright[1], bright[2], 255), {255, 255, 255}, 70)};
  colours_.emplace(shown.image, colours);
  return colours;
}

void Presentation::FollowShip() {
  const TPlayer* ship = game_.PlayerRef.get();
  if (ship == nullptr || ship_.Names(ship)) return;
  // Asked before ship_ is overwritten. A lost ship may already have emptied the reference, and
  // then the count of misses tells a replacement from a game's first ship.
  const bool replaces = static_cast<bool>(ship_) || game_.State.MissCount > 0;
  ship_ = ship;
  if (!replaces) return;
  const Centre c = CentreOf(*ship);
  effects_.ShipArrival(c.x, c.y);
}

// While a new ship fades in and cannot be hit, it blinks in its own light.
void Presentation::DrawShipHalo(Canvas canvas) const {
  const TPlayer* ship = ship_.get();
  if (!ship || ship->Dying || ship->Collidable || ship->Alpha >= 255) return;
  // Lit for 120 ms, dark for 120 ms, on the look's clock.
  if ((clockMs_ / 120) % 2 != 0) return;
  const Shown shown = ShownOf(*ship);
  if (!shown.image) return;
  if (auto pixels = shown.image->PatternPixels(shown.pattern)) {
    const Rect r = ship->BoundsRect();
    AddShape(canvas, *pixels, r.Left, r.Top, kShipHalo);
  }
}

// Adds light in the hull's own shape, so transparent parts stay dark; a boss that is gone or
// hidden gets none.
void Presentation::DrawStruckBoss(Canvas canvas) const {
  const TSprite* boss = struck_.get();
  if (!boss || !boss->Visible) return;
  const Shown shown = ShownOf(*boss);
  if (!shown.image) return;
  if (auto pixels = shown.image->PatternPixels(shown.pattern)) {
    AddShape(canvas, *pixels, shown.x, shown.y, kStruckTint);
  }
}

// It glows hotter and fades as it goes.
void Presentation::DrawWrecks(Canvas canvas) const {
  for (const Wreck& wreck : wrecks_) {
    // While the boss still exists its wreck waits, though its age runs on, so the hull is not
    // drawn twice.
    if (wreck.boss) continue;
    const std::optional<PixelView> pixels = wreck.image->PatternPixels(wreck.pattern);
    if (!pixels) continue;
    const double left = 1.0 - static_cast<double>(wreck.ageMs) / kWreckMs;
    // The root keeps the hull solid for longer than a straight fade: at 675 of 900 ms a quarter is
    // left, so the heat is 192 but the opacity still 128.
    BlendShape(canvas, *pixels, wreck.x, wreck.y, kEmber, static_cast<int>(256 * (1 - left)),
               static_cast<int>(256 * std::sqrt(left)));
  }
}

void Presentation::DrawWarning(Surface& surface) const {
  if (warningMs_ <= 0) return;
  const int32_t since = kWarningMs - warningMs_;
  const bool blinking = since < kWarningBlinkMs;
  // Shown in even spans of 190 ms; the last dark span runs from 1330 ms to 1500 ms, when the text
  // comes back to stay.
  if (blinking && (since / 190) % 2 == 1) return;
  // The fade covers the last 800 ms: with 400 ms left the level is 128.
  const int level =
      blinking ? 256 : static_cast<int>(256 * warningMs_ / double(kWarningMs - kWarningBlinkMs));
  const Canvas canvas = Canvas::Of(surface);
  const Rgb band = Scaled({120, 14, 10}, level);
  for (const int32_t y : {kWarningY - 8, kWarningY + 38}) {
    for (int32_t x = 0; x < canvas.width; x += 1) {
      // A band of hazard stripes running sideways as it shows.
      if (((x + since / 12) / 10) % 2 == 0) continue;
      // Each column is a short streak that brightens downwards. The pattern moves 1 px to the left
      // every 12 ms.
      AddStreak(canvas, x, y, x, y + 3, band);
    }
  }
  const std::string_view text = "WARNING";
  const int32_t x = (surface.Width() - host_.Text().Width(text, kWarningSize)) / 2;
  // It fades into what lies behind it, as the game's own banner does in this look.
  surface.DrawText(x, kWarningY, text, kWarningRed, kWarningSize,
                   {.outlined = true, .opacity = level});
}

void Presentation::ShakeFinishedPicture(Canvas canvas) {
  if (!options_.shake || shakeMs_ <= 0) return;
  const double strength = static_cast<double>(shakeMs_) / kShakeMs;
  // Squaring makes the shake die down quickly: 6 px at first, 1.5 px at half time, and under half
  // a pixel, which rounds to no move, for about the last 130 ms.
  const double reach = kShakePx * strength * strength;
  Shift(canvas, static_cast<int32_t>(std::lround(random_.Between(-reach, reach))),
        static_cast<int32_t>(std::lround(random_.Between(-reach, reach))));
}

}  // namespace zephyrion::look

// What the player gets in each look, on the real form: the enhanced look's sky behind
// the playfield, its light where an enemy bursts, its sounds with their events, the
// dimmed pause; the classic look's black field and none of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/presentation/look_sounds.hpp"
#include "bosses/boss2.hpp"
#include "enemies/enemy01.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/surface.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

// Runs the same scenes in both looks and judges them by what reaches the player: pixels read from
// the back surface and sounds recorded as host events. A LookTest scene sets up the game, lets
// ticks pass, then counts the pixels of an Area that pass a colour test and compares the outcome
// with Enhanced(), so the classic run also proves that the effect is absent. Reading the sounds
// empties the host's record, so the place of each read decides which span of play it covers. The
// LookSoundsTest cases drive a sound player of their own, without playing a game.
struct Area {
  int32_t left, top, right, bottom;
};

// The weights add up to 10, so a grey keeps its own value and white gives 255. A full red alone
// reaches only 76 and a full green 153, so a threshold of 170 needs a mix of colours.
int Luminance(Rgb c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

class LookTest : public PlayTest, public ::testing::WithParamInterface<Look> {
 protected:
  // GetParam() can be used this early because GoogleTest sets the parameter before it builds the
  // fixture.
  LookTest() : PlayTest(true, GetParam()) {}
  bool Enhanced() const { return GetParam() == Look::Enhanced; }

  Surface& Picture() { return Form().DXDraw.BackSurface(); }
  // How many pixels of the area pass the test.
  template <class Test>
  int Count(const Area& area, Test test) {
    int count = 0;
    // The right and bottom edges are left out, so {60, 21, 332, 23} is 272 by 2 pixels, 544 in
    // all. The area is not clipped here: callers keep it inside the picture.
    for (int32_t y = area.top; y < area.bottom; ++y) {
      for (int32_t x = area.left; x < area.right; ++x)
        count += test(Picture().PixelAt(x, y)) ? 1 : 0;
    }
    return count;
  }
  double MeanLuminance() {
    const Area all{0, 0, Picture().Width(), Picture().Height()};
    int64_t sum = 0;
    // Count serves only as a walk over the picture here: the lambda adds up the brightness on the
    // side, and the returned count is dropped.
    Count(all, [&](Rgb c) {
      sum += Luminance(c);
      return true;
    });
    return static_cast<double>(sum) / (all.right * all.bottom);
  }
  // The enhanced look's own sounds since the last call, in order.
  std::vector<std::string> LookSounds() {
    std::vector<std::string> names;
    // Events of other kinds are taken and dropped as well, so a test that needs them must read
    // them before it asks for the sounds.
    for (const HostEvent& e : TakeEvents()) {
      if (e.kind == HostEvent::Kind::LookSound) names.push_back(e.name);
    }
    return names;
  }
  static bool Has(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_P(LookTest, TheSkyFillsThePlayfieldOnlyInTheEnhancedLook) {
  StartQuietly();
  Tick(60);
  // Below the ship and above the texts nothing of the game is drawn.
  const Area empty{0, 390, 392, 440};
  // 392 by 50 pixels make 19600, so the sky has to light more than 17640 of them, and more than
  // 19404 must stay below a luminance of 90.
  const int total = (empty.right - empty.left) * (empty.bottom - empty.top);
  const int lit = Count(empty, [](Rgb c) { return c != Rgb{0, 0, 0}; });
  if (!Enhanced()) {
    EXPECT_EQ(lit, 0) << "the classic playfield is black";
    return;
  }
  EXPECT_GT(lit, total * 9 / 10) << "the sky covers the black";
  // It stays dark, so that the game's pictures read as they do on black.
  EXPECT_GT(Count(empty, [](Rgb c) { return Luminance(c) < 90; }), total * 99 / 100);
}

TEST_P(LookTest, AnEnemyShotDownBurstsInLightThatFadesAway) {
  StartQuietly();
  const TPlayer& ship = Ship();
  // The dart starts 120 above the ship and 20 left of its middle. The area watched below is 100 by
  // 100 and centred on the ship's middle line.
  const double x = ship.X + ship.Width / 2.0 - 20, y = ship.Y - 120;
  auto* dart = SpawnAt<TEnemy01>(x, y);
  dart->Slope = 0;
  Hold(InputState::Button1);
  // Stopping on the tick the dart disappears times the later counts from the burst itself. The
  // limit of 60 turns a missed shot into a failed assertion instead of an endless loop.
  for (int i = 0; i < 60 && !All<TEnemy01>().empty(); ++i)
    Tick(1);
  ASSERT_TRUE(All<TEnemy01>().empty()) << "the shot did not reach the dart";
  const Area around{static_cast<int32_t>(x) - 30, static_cast<int32_t>(y) - 40,
                    static_cast<int32_t>(x) + 70, static_cast<int32_t>(y) + 60};
  auto bright = [](Rgb c) { return Luminance(c) > 170 && c.r > c.b; };  // fire, not the cyan spark
  Tick(2);
  const int burning = Count(around, bright);
  Tick(90);
  const int after = Count(around, bright);
  if (Enhanced()) {
    EXPECT_GT(burning, 40) << "a burst of light where the dart was";
    EXPECT_LE(after, 2) << "and it is gone a second and a half later";
  } else {
    EXPECT_LE(burning, 2) << "the classic look shows only the shot's spark";
  }
  // Both checks share one list, because a second call would find the events already taken.
  const std::vector<std::string> sounds = LookSounds();
  EXPECT_EQ(Enhanced(), Has(sounds, kShotSound));
  EXPECT_EQ(Enhanced(), std::any_of(std::begin(kBurstSounds), std::end(kBurstSounds),
                                    [&](std::string_view n) { return Has(sounds, n); }));
}

TEST_P(LookTest, TheEnhancedLookHasASoundForTheStartAndTheBomb) {
  Tick();
  Hold(InputState::Button1);
  Tick();
  // Comparing with Enhanced() makes one line serve both looks: the sound must be there in one and
  // missing in the other. The call also clears the record, so the bomb's check below hears only
  // what came after it.
  EXPECT_EQ(Enhanced(), Has(LookSounds(), kGameStartSound));
  ShipOutOfHarm();
  Hold(Button(2));
  EXPECT_EQ(Enhanced(), Has(LookSounds(), kBombSound));
}

TEST_P(LookTest, AFightOpensWithWarningAndShowsTheBossHealthAtTheTop) {
  Start();
  ShipOutOfHarm();
  TakeEvents();
  State().StageProgress = 75;  // inside the second boss's trigger window
  Tick();
  auto warningRed = [](Rgb c) { return c.r > 200 && c.g < 110 && c.b < 110; };
  // The outcome of the comparison, not the count, is matched with the look: more than 150 red
  // pixels in the enhanced one, at most 150 in the classic one.
  EXPECT_EQ(Enhanced(), Count({0, 185, 392, 245}, warningRed) > 150) << "WARNING across the field";
  EXPECT_EQ(Enhanced(), Has(LookSounds(), kWarningSound));
  SpriteRef<TBoss2> boss = All<TBoss2>().front();
  ASSERT_TRUE(boss);
  // Lines up the middles of ship and boss, so that the shots fired straight up during the next 60
  // ticks meet it.
  Ship().X = boss->X + boss->Width / 2.0 - Ship().Width / 2.0;
  Hold(InputState::Button1, 60);
  EXPECT_EQ(Enhanced(), Has(LookSounds(), kBossHitSound));
  // The bar runs from x 60 to 332 along y 20, gold while the boss is nearly whole.
  auto gold = [](Rgb c) { return c.r > 230 && c.g > 150 && c.b < 140; };
  const int barGold = Count({60, 21, 332, 23}, gold);
  // Two rows of 272 pixels make 544, so more than 500 gold ones mean a bar that is full but for a
  // small part.
  EXPECT_EQ(Enhanced(), barGold > 2 * 250) << barGold;
  // Sets 25 hit points directly. The 60 ticks that follow give the bar time to show it before the
  // gold is counted again.
  boss->HitPoints = 100 / 4;
  Tick(60);
  const int stillGold = Count({60, 21, 332, 23}, gold);
  if (Enhanced()) {
    EXPECT_LT(stillGold, barGold / 2) << "a quarter left, in red";
  }
}

TEST_P(LookTest, AFallenBossBurnsForAboutASecondInTheEnhancedLook) {
  Start();
  ShipOutOfHarm();
  State().StageProgress = 75;  // inside the second boss's trigger window
  Tick(150);
  SpriteRef<TBoss2> boss = All<TBoss2>().front();
  ASSERT_TRUE(boss);
  // The hull is measured while the boss still exists, since the reference is empty once the boss
  // has gone. Its top is held at 0 to keep rows above the picture out of the count.
  const Rect hull = boss->BoundsRect();
  const Area over{hull.Left, std::max(0, hull.Top), hull.Right, hull.Bottom};
  // With hit points below zero the boss is removed in the next tick, which the assertion after it
  // confirms.
  boss->HitPoints = -1;
  Tick();
  ASSERT_FALSE(boss);
  Ship().SpawnTimer = std::numeric_limits<int32_t>::min();  // no wave comes in the next stage
  // Asking for red well above blue keeps white and bluish light from counting as fire.
  auto fire = [](Rgb c) { return Luminance(c) > 150 && c.r > c.b + 40; };
  Tick(25);
  const int burning = Count(over, fire);
  Tick(120);
  const int after = Count(over, fire);
  if (Enhanced()) {
    EXPECT_GT(burning, 300) << "explosions over the hull";
    EXPECT_LT(after, 20) << "and two seconds later they are out";
  } else {
    EXPECT_LT(burning, 20) << "the classic boss is simply gone";
  }
}

// The enhanced look's sounds started since the host's events were last taken.
int LookSoundsStarted(Simulation& sim) {
  int count = 0;
  // Taking the events empties the record, so each call counts only the sounds since the one
  // before.
  for (const HostEvent& e : sim.Host().TakeEvents())
    count += e.kind == HostEvent::Kind::LookSound;
  return count;
}

TEST(LookSoundsTest, AFewEffectsSoundAtOnceAndTheCuesAlways) {
  Simulation sim({.dataDir = DataDir(), .seed = 1, .look = Look::Enhanced});
  look::LookSounds sounds(sim.Host(), DataDir());
  // Drops what building the simulation and the player has recorded, so that the counts start from
  // nothing.
  sim.Host().TakeEvents();
  auto played = [&] { return LookSoundsStarted(sim); };
  for (int i = 0; i < 20; ++i)
    sounds.Play(kShotSound);
  // No time passes between the 20 calls, so no voice comes free and the number started is exactly
  // the limit. Without a second argument, repeats of one sound are not merged.
  EXPECT_EQ(played(), static_cast<int>(look::LookSounds::kVoices));
  sounds.PlayCue(kWarningSound);
  EXPECT_EQ(played(), 1) << "a cue is never left out";
  sounds.Advance(17);
  sounds.Play(kBurstSounds[0]);
  sounds.Play(kBurstSounds[0], 40);
  EXPECT_EQ(played(), 0) << "every voice is still taken";
  // Ten seconds let every sound run out. The next check needs free voices, or the limit would hide
  // the rule about repeats.
  sounds.Advance(10'000);
  EXPECT_EQ(sounds.Sounding(), 0u);
  sounds.Play(kBurstSounds[0], 40);
  sounds.Play(kBurstSounds[0], 40);
  EXPECT_EQ(played(), 1) << "the same burst again within 40 ms shares the first";
}

TEST(LookSoundsTest, ASoundIsReadWhenItFirstPlaysAndOneThatCannotBeStaysSilent) {
  // The process number in the name keeps test runs side by side from sharing a folder.
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("zephyrion-look-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  const std::filesystem::path list = data / kEnhancedSoundsFile;
  std::filesystem::copy_file(DataDir() / kEnhancedSoundsFile, list,
                             std::filesystem::copy_options::overwrite_existing);
  Simulation sim({.dataDir = DataDir(), .seed = 1, .look = Look::Enhanced});
  // Only this player reads the copied list. The simulation keeps the real data folder, so cutting
  // the copy short cannot disturb it.
  look::LookSounds sounds(sim.Host(), data);
  sim.Host().TakeEvents();
  auto played = [&] { return LookSoundsStarted(sim); };
  sounds.PlayCue(kShotSound);
  EXPECT_EQ(played(), 1);
  // The list loses everything after its first sound while the game runs.
  std::filesystem::resize_file(list, 1000);
  sounds.PlayCue(kShotSound);
  EXPECT_EQ(played(), 1) << "a sound once read stays";
  // Asked for twice, so that both the failed read and a later request for the same sound are shown
  // to stay silent.
  sounds.PlayCue(kGameStartSound);
  sounds.PlayCue(kGameStartSound);
  EXPECT_EQ(played(), 0) << "a sound that can no longer be read stays silent";
  std::filesystem::remove_all(data);
}

TEST_P(LookTest, ThePausedPictureIsDimmedUnderPauseInTheEnhancedLook) {
  StartQuietly();
  Tick(30);
  // The playing picture is the measure for the paused one: with a mean of 50, the enhanced pause
  // must fall below 30 and the classic one stay between 45 and 55.
  const double playing = MeanLuminance();
  Hold(Button(10));  // the tick after sees Tab and pauses
  TakeEvents();
  Tick();
  ASSERT_EQ(Host().Caption(), "PAUSE");
  const double paused = MeanLuminance();
  if (Enhanced()) {
    EXPECT_LT(paused, playing * 0.6);
  } else {
    EXPECT_NEAR(paused, playing, playing * 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, LookTest, ::testing::Values(Look::Classic, Look::Enhanced),
                         [](const ::testing::TestParamInfo<Look>& look) {
                           // The returned word becomes the end of each test's name, which
                           // GoogleTest requires to be unique and made of letters, digits or
                           // underscores.
                           return std::string(look.param == Look::Classic ? "Classic" : "Enhanced");
                         });

}  // namespace
}  // namespace zephyrion::testing

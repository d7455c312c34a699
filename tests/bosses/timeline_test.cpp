// The bosses' attack cycles tick by tick, the pods of the fourth boss, the hand-overs of
// the fifth and sixth bosses, and the escort pair of the fifth boss's second phase.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bosses/boss4.hpp"
#include "bosses/boss5.hpp"
#include "bosses/boss6.hpp"
#include "bosses/boss_shot.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy09.hpp"
#include "enemies/enemy10.hpp"
#include "enemies/enemy11.hpp"
#include "enemies/enemy13.hpp"
#include "tests/bosses/boss_fixture.hpp"

namespace zephyrion {
namespace {

using testing::BossTest;
using Arrivals = std::map<std::pair<int, std::string>, int>;

// `count` sprites of a class at the ticks first, first + every, ... up to last (at first
// only when every is 0). A count of 0 says that none of the class comes.
struct Release {
  std::string className;
  int first, every, last, count;
};

struct Timeline {
  const char* name;
  int32_t window;
  SpriteRef<TSprite> GameWorld::*named;
  bool secondPhase;
  int cycle;
  std::vector<Release> releases;
};

void PrintTo(const Timeline& timeline, std::ostream* out) {
  *out << timeline.name;
}

Arrivals Expand(const std::vector<Release>& releases) {
  Arrivals expected;
  for (const Release& r : releases) {
    for (int tick = r.first; tick <= r.last && r.count > 0; tick += r.every) {
      expected[{tick, r.className}] += r.count;
      if (r.every == 0) break;
    }
  }
  return expected;
}

const Timeline kTimelines[] = {
    {"TBoss2",
     75,
     &GameWorld::Boss2Ref,
     false,
     151,
     {{"TEnemy03", 10, 50, 110, 2},
      {"TEnemy04", 10, 50, 110, 2},
      {"TEnemy03", 20, 35, 125, 2},
      {"TEnemy04", 20, 35, 125, 2},
      {"TEnemy03", 150, 0, 150, 8},
      {"TEnemy04", 150, 0, 150, 8}}},
    {"TBoss3",
     157,
     &GameWorld::Boss3Ref,
     false,
     500,
     {{"TEnemy01", 100, 100, 500, 12}, {"TEnemy06", 500, 0, 500, 1}}},
    {"TBoss4",
     200,
     &GameWorld::Boss4Ref,
     false,
     500,
     {{"TEnemy08", 150, 150, 450, 4}, {"TEnemy06", 500, 0, 500, 0}}},
    {"TBoss4L", 200, &GameWorld::Boss4LRef, false, 500, {{"TEnemy04", 50, 100, 450, 5}}},
    {"TBoss4R", 200, &GameWorld::Boss4RRef, false, 500, {{"TEnemy04", 50, 100, 450, 5}}},
    {"TBoss5a",
     240,
     &GameWorld::Boss5aRef,
     false,
     1200,
     {{"TBossShot", 75, 75, 1200, 4}, {"TEnemy06", 1200, 0, 1200, 1}}},
    {"TBoss5b",
     240,
     &GameWorld::Boss5aRef,
     true,
     500,
     {{"TEnemy11", 50, 50, 500, 1}, {"TEnemy09", 500, 0, 500, 1}, {"TEnemy10", 500, 0, 500, 1}}},
    {"TBoss6a",
     305,
     &GameWorld::Boss6aRef,
     false,
     300,
     {{"TEnemy13", 75, 75, 300, 4}, {"TBossShot", 300, 0, 300, 1}}},
    {"TBoss6b",
     305,
     &GameWorld::Boss6aRef,
     true,
     300,
     {{"TBossShot", 30, 30, 90, 1}, {"TEnemy06", 150, 0, 150, 1}}},
};

class TimelineTest : public BossTest, public ::testing::WithParamInterface<Timeline> {};

// Counted from the first tick after the entrance (after the hand-over for a second
// phase); the pods, which have no entrance, from their creation. With its pods alive the
// fourth boss adds no portal.
TEST_P(TimelineTest, ReleasesItsMinionsAtTheTicksOfItsCycle) {
  const Timeline& timeline = GetParam();
  Bring(timeline.window);
  auto* boss = dynamic_cast<TBossPattern*>((Form().*timeline.named).get());
  ASSERT_TRUE(boss);
  if (timeline.secondPhase) {
    boss->HitPoints = -1;
    Tick();
    boss = dynamic_cast<TBossPattern*>((Form().*timeline.named).get());
    ASSERT_TRUE(boss);
  }
  const int entrance = boss->Y < 0 ? boss->Height : 0;
  Tick(entrance);
  ASSERT_EQ(boss->Tick, 0);
  std::set<std::string> classes;
  for (const Release& r : timeline.releases)
    classes.insert(r.className);
  EXPECT_EQ(CountArrivals(timeline.cycle, *boss, classes), Expand(timeline.releases));
  EXPECT_EQ(boss->Tick, 0) << "the cycle starts again";
}

INSTANTIATE_TEST_SUITE_P(Bosses, TimelineTest, ::testing::ValuesIn(kTimelines),
                         [](const auto& test) { return std::string(test.param.name); });

// Brings a boss in, puts it at rest below the top edge and lets its cycle run up to the
// tick before `tick`.
TBossPattern* AtTickBefore(const SpriteRef<TSprite>& named, int32_t tick) {
  auto* boss = dynamic_cast<TBossPattern*>(named.get());
  boss->Y = 0;
  boss->Tick = tick - 1;
  return boss;
}

using EndOfCycleTest = BossTest;

TEST_F(EndOfCycleTest, TheFifthBossFiresItsVolleyBeforeThePortal) {
  Bring(240);
  TBossPattern* fortress = AtTickBefore(Form().Boss5aRef, 1200);
  Tick();
  const std::vector<TBossShot*> volley = All<TBossShot>();
  const std::vector<TEnemy06*> portals = All<TEnemy06>();
  ASSERT_EQ(volley.size(), 4u);
  ASSERT_EQ(portals.size(), 1u);
  for (const TBossShot* shot : volley)
    EXPECT_LT(shot->Id(), portals[0]->Id());
  EXPECT_EQ(portals[0]->Parent(), &Engine());
  EXPECT_EQ(fortress->Tick, 0);
}

TEST_F(EndOfCycleTest, TheSixthBossLaunchesItsMinesBeforeTheDropShot) {
  Bring(305);
  TBossPattern* hive = AtTickBefore(Form().Boss6aRef, 300);
  Tick();
  ASSERT_EQ(hive->Count(), 5);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(dynamic_cast<TEnemy13*>(hive->Child(i))) << i;
  EXPECT_TRUE(dynamic_cast<TBossShot*>(hive->Child(4)));
  EXPECT_EQ(hive->Tick, 0);
}

// The core adds a portal at the end of its cycle only once both pods have fallen; each
// pod's fall costs LinkedAlive one and is worth 750 without ending anything.
TEST_F(EndOfCycleTest, PodsFallOnTheirOwnAndOnlyThenComesThePortal) {
  Bring(200);
  SpriteRef<TSprite> core = Form().Boss4Ref;
  ASSERT_EQ(Form().Boss4LRef->Parent(), core.get());
  ASSERT_EQ(Form().Boss4RRef->Parent(), core.get());
  EXPECT_EQ(State().LinkedAlive, 2);
  EXPECT_EQ(Form().Boss4LRef->AbsoluteX(), 0);
  EXPECT_EQ(Form().Boss4RRef->AbsoluteX() + Form().Boss4RRef->Width, State().ScreenWidth);

  struct Step {
    SpriteRef<TSprite> GameWorld::*pod;
    int8_t linkedAfter;
    size_t portals;
  };
  int32_t score = 0;
  for (const Step& step : {Step{&GameWorld::Boss4LRef, 1, 0}, Step{&GameWorld::Boss4RRef, 0, 1}}) {
    dynamic_cast<TBossPattern*>((Form().*step.pod).get())->HitPoints = -1;
    Tick();
    score += 750;
    EXPECT_FALSE(Form().*step.pod);
    EXPECT_TRUE(core);
    EXPECT_EQ(State().LinkedAlive, step.linkedAfter);
    EXPECT_EQ(State().Score, score);
    EXPECT_EQ(State().Stage, kBossFight);
    AtTickBefore(core, 500);
    Tick();
    EXPECT_EQ(All<TEnemy06>().size(), step.portals);
  }
}

TEST_F(EndOfCycleTest, TheCoresFallEndsTheFightAndTakesThePodsWithoutTheirAward) {
  Bring(200);
  dynamic_cast<TBossPattern*>(Form().Boss4Ref.get())->HitPoints = -1;
  Tick();
  EXPECT_FALSE(Form().Boss4LRef);
  EXPECT_FALSE(Form().Boss4RRef);
  EXPECT_TRUE(All<TBossPattern>().empty());
  EXPECT_EQ(State().Score, 2500);
  EXPECT_EQ(State().Stage, 4);
}

// The first phase's fall hands over to the second, which takes the reference and makes
// its first move in the next tick; the first phase's shots and mines go with it.
struct HandOver {
  const char* secondPhase;
  int32_t window;
  SpriteRef<TSprite> GameWorld::*named;
  int32_t fireAt;  // a tick at which the first phase fires
  double secondY;
  int32_t award;
  int8_t bossStage;
};

void PrintTo(const HandOver& h, std::ostream* out) {
  *out << h.secondPhase;
}

class HandOverTest : public BossTest, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOverTest, TheSecondPhaseTakesOverFromTheNextTick) {
  const HandOver& h = GetParam();
  Bring(h.window);
  TBossPattern* first = AtTickBefore(Form().*h.named, h.fireAt);
  Tick();
  ASSERT_FALSE(All<TBossShot>().empty());
  first->HitPoints = -1;
  Tick();
  auto* second = dynamic_cast<TBossPattern*>((Form().*h.named).get());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->ClassName(), h.secondPhase);
  EXPECT_EQ(All<TBossPattern>().size(), 1u) << "the first phase is gone";
  EXPECT_TRUE(All<TBossShot>().empty());
  EXPECT_TRUE(All<TEnemy13>().empty());
  EXPECT_EQ(State().Score, h.award);
  EXPECT_EQ(State().Stage, kBossFight);
  EXPECT_EQ(State().BossStage, h.bossStage);
  EXPECT_EQ(State().BgmTrack, 2);
  EXPECT_EQ(second->Tick, 0) << "has not moved yet";
  EXPECT_EQ(second->X, (State().ScreenWidth - second->Width) / 2.0);
  EXPECT_EQ(second->Y, h.secondY);
  Tick();
  EXPECT_EQ(second->Tick, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, HandOverTest,
    ::testing::Values(HandOver{"TBoss5b", 240, &GameWorld::Boss5aRef, 75, 50, 1000, 3},
                      HandOver{"TBoss6b", 305, &GameWorld::Boss6aRef, 300, 0, 1500, 4}),
    [](const auto& test) { return std::string(test.param.secondPhase); });

// The eye calls up a pair only when LinkedAlive is exactly 0 at the end of its cycle.
TEST_F(EndOfCycleTest, TheEyeCallsUpAPairOnlyWhenNoneIsCountedAlive) {
  Bring(240);
  dynamic_cast<TBossPattern*>(Form().Boss5aRef.get())->HitPoints = -1;
  Tick();
  for (const int8_t linked : {int8_t{1}, int8_t{-1}, int8_t{0}}) {
    State().LinkedAlive = linked;
    TBossPattern* eye = AtTickBefore(Form().Boss5aRef, 500);
    Tick();
    EXPECT_EQ(eye->Tick, 0);
    EXPECT_EQ(All<TEnemy09>().size(), linked == 0 ? 1u : 0u) << "LinkedAlive " << int{linked};
    EXPECT_EQ(All<TEnemy10>().size(), linked == 0 ? 1u : 0u) << "LinkedAlive " << int{linked};
  }
  EXPECT_EQ(State().LinkedAlive, 2);
  EXPECT_TRUE(Form().Enemy09Ref.Names(All<TEnemy09>()[0]));
  EXPECT_TRUE(Form().Enemy10Ref.Names(All<TEnemy10>()[0]));
}

// The eye's fall removes the members of the pair still alive, whichever those are; its
// divers stay.
struct PairLeft {
  const char* what;
  bool called, leftFreed, rightFreed;
};

void PrintTo(const PairLeft& p, std::ostream* out) {
  *out << p.what;
}

class EyeFallTest : public BossTest, public ::testing::WithParamInterface<PairLeft> {};

TEST_P(EyeFallTest, RemovesWhatIsLeftOfThePair) {
  const PairLeft& p = GetParam();
  Bring(240);
  dynamic_cast<TBossPattern*>(Form().Boss5aRef.get())->HitPoints = -1;
  Tick();
  TBossPattern* eye = AtTickBefore(Form().Boss5aRef, p.called ? 500 : 50);
  Tick();
  ASSERT_EQ(All<TEnemy11>().size(), 1u);
  if (p.leftFreed) Form().Enemy09Ref->Kill();
  if (p.rightFreed) Form().Enemy10Ref->Kill();
  Tick();
  eye->HitPoints = -1;
  Tick();
  EXPECT_TRUE(All<TEnemy09>().empty());
  EXPECT_TRUE(All<TEnemy10>().empty());
  EXPECT_EQ(All<TEnemy11>().size(), 1u);
  EXPECT_EQ(State().Stage, 5);
  EXPECT_EQ(State().LinkedAlive, 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, EyeFallTest,
                         ::testing::Values(PairLeft{"BothAlive", true, false, false},
                                           PairLeft{"LeftGone", true, true, false},
                                           PairLeft{"BothGone", true, true, true},
                                           PairLeft{"NeverCalled", false, false, false}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace zephyrion

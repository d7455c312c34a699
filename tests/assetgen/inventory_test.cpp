// Every image item the game reads is in the generated Data folder, under its list and index or
// name, with the pattern counts and sizes that the game's arithmetic relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "generated_data.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/formats/file_io.hpp"

namespace zephyrion::testing {
namespace {

constexpr int kScreenWidth = 392, kScreenHeight = 478;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

struct Box {
  double x, y, w, h;
  bool Overlaps(const Box& o) const {
    return x < o.x + o.w && x + w > o.x && y < o.y + o.h && y + h > o.y;
  }
};

TEST(DataFolder, HoldsTheTenFilesTheGameLoads) {
  for (const char* file :
       {"BGM1.mp3", "BGM2.mp3", "BGM3.mp3", "Images1.dxg", "Images2.dxg", "Images3.dxg", "tr.dxg",
        "ImagesLast.dxg", "ImagesSys.dxg", "Sounds.dxw"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(DataDir() / file)) << file;
  }
}

// Beside them, the sound list that only the enhanced look reads.
TEST(DataFolder, HoldsTheEnhancedLooksSoundList) {
  const auto sounds = ParseSoundList(ReadFileBytes(DataDir() / kEnhancedSoundsFile));
  ASSERT_EQ(sounds.size(), std::size(kEnhancedSoundNames));
  for (size_t i = 0; i < sounds.size(); ++i)
    EXPECT_EQ(sounds[i].name, kEnhancedSoundNames[i]);
}

// ImageNamed takes the first match without regard to case, so a second item of the same name
// would be unreachable.
TEST(DataFolder, NamesAreUniqueInEachList) {
  for (std::string_view file : kImageFiles) {
    std::set<std::string> seen;
    for (const ImageRecord& item : ImageList(file)) {
      EXPECT_TRUE(seen.insert(Lower(item.name)).second) << file << ": \"" << item.name << "\"";
    }
  }
}

TEST(Inventory, ItemsReadByIndexExist) {
  const struct {
    std::string_view file;
    size_t count;  // items 0 .. count - 1 are read by index
  } kIndexed[] = {{"Images1.dxg", 3}, {"Images2.dxg", 12}, {"Images3.dxg", 8}, {"tr.dxg", 1}};
  for (const auto& [file, count] : kIndexed) {
    ASSERT_GE(ImageList(file).size(), count) << file;
    for (size_t i = 0; i < count; ++i)
      EXPECT_GE(At(file, i).PatternCount(), 1) << file << " " << i;
  }
}

TEST(Inventory, ItemsReadByNameExist) {
  const struct {
    std::string_view file;
    std::vector<std::string_view> names;
  } kNamed[] = {
      {"Images1.dxg", {"Player", "Bom", "Stop", "Return", "Bust", "Hit"}},
      {"Images2.dxg",
       {"Enemy11S", "Enemy12-1", "Enemy12-2", "Enemy12-3", "Enemy12-4", "Enemy13a", "Enemy13b",
        "Enemy14"}},
      {"Images3.dxg", {"Boss6a", "Boss6b", "BossShot", "BigShot", "BossShot2"}},
      {"ImagesLast.dxg",
       {"Dark", "I", "Dark2", "Bommber", "star", "Boss1", "Boss2", "Boss3", "Boss4", "Boss5",
        "Boss6", "stop", "Bust", "Return"}},
      {"ImagesSys.dxg", {"Title", "over", "Clear"}},
  };
  for (const auto& [file, names] : kNamed) {
    for (std::string_view name : names)
      EXPECT_GE(Named(file, name).PatternCount(), 1) << name;
  }
}

// Effects that end at an exact pattern, and animations that must have frames to show.
TEST(Inventory, PatternCountsFitTheAnimations) {
  EXPECT_EQ(Named("Images1.dxg", "Bom").PatternCount(), 16);      // the explosion ends at 15
  EXPECT_EQ(Named("Images1.dxg", "Hit").PatternCount(), 16);      // the spark ends at 15
  EXPECT_EQ(Named("ImagesLast.dxg", "Dark2").PatternCount(), 4);  // the core dies at 4
  EXPECT_GE(At("Images2.dxg", 4).PatternCount(), 4);              // the portal emits past pattern 3
  for (const char* looping : {"star", "stop", "Bust", "Return"}) {
    EXPECT_GE(Named("ImagesLast.dxg", looping).PatternCount(), 2) << looping;
  }
}

// These objects take their size from PatternWidth (and for "Dark2" PatternHeight) as set,
// without the fallback to the whole picture.
TEST(Inventory, AnimatedItemsSetTheirPatternSize) {
  const struct {
    std::string_view file, name;
  } kItems[] = {{"Images1.dxg", "Bom"},      {"Images1.dxg", "Hit"},
                {"ImagesLast.dxg", "Dark2"}, {"ImagesLast.dxg", "star"},
                {"ImagesLast.dxg", "stop"},  {"ImagesLast.dxg", "Bust"},
                {"ImagesLast.dxg", "Return"}};
  for (const auto& [file, name] : kItems) {
    EXPECT_GT(Named(file, name).patternWidth, 0) << name;
    EXPECT_GT(Named(file, name).patternHeight, 0) << name;
  }
  EXPECT_GT(At("Images2.dxg", 4).patternWidth, 0);
}

TEST(Inventory, ScreensCoverThePlayfield) {
  for (const char* screen : {"Title", "over", "Clear"}) {
    const ImageRecord& item = Named("ImagesSys.dxg", screen);
    EXPECT_EQ(item.ItemWidth(), kScreenWidth) << screen;
    EXPECT_EQ(item.ItemHeight(), kScreenHeight) << screen;
  }
}

TEST(Inventory, PlayerPicturesShareTheShipsRectangle) {
  const ImageRecord& ship = At("Images1.dxg", 0);
  // The effect pictures are drawn scaled into the ship's rectangle, and the explosion takes it
  // over from its top-left corner.
  for (const char* same : {"Player", "Stop", "Return", "Bust", "Bom"}) {
    EXPECT_EQ(Named("Images1.dxg", same).ItemWidth(), ship.ItemWidth()) << same;
    EXPECT_EQ(Named("Images1.dxg", same).ItemHeight(), ship.ItemHeight()) << same;
  }
  // Life icons stand every 25 px on a line 18 px above the bottom edge.
  EXPECT_LE(At("Images1.dxg", 2).ItemWidth(), 25);
  EXPECT_LE(At("Images1.dxg", 2).ItemHeight(), 18);
  // The spark replaces the shot from its top-left corner; as wide, it stays on the shot's axis.
  EXPECT_EQ(Named("Images1.dxg", "Hit").ItemWidth(), At("Images1.dxg", 1).ItemWidth());
}

TEST(Inventory, EnemiesFitTheirFormations) {
  // TEnemy14 flies in rows 59 px apart; the turned diver is drawn in the diver's rectangle.
  EXPECT_LE(Named("Images2.dxg", "Enemy14").ItemHeight(), 59);
  EXPECT_EQ(Named("Images2.dxg", "Enemy11S").ItemWidth(), At("Images2.dxg", 9).ItemWidth());
  EXPECT_EQ(Named("Images2.dxg", "Enemy11S").ItemHeight(), At("Images2.dxg", 9).ItemHeight());
  // A row of TEnemy01 stands 33 px apart: the darts must not overlap.
  EXPECT_LE(At("Images2.dxg", 0).ItemWidth(), 33);
}

TEST(Inventory, StageBossesHoldWhatTheyRelease) {
  const ImageRecord& boss2 = At("Images3.dxg", 1);
  const ImageRecord& boss3 = At("Images3.dxg", 2);
  const ImageRecord& core = At("Images3.dxg", 3);
  const ImageRecord& leftPod = At("Images3.dxg", 4);
  const ImageRecord& rightPod = At("Images3.dxg", 5);
  const ImageRecord& boss5a = At("Images3.dxg", 6);
  const ImageRecord& boss6a = Named("Images3.dxg", "Boss6a");
  const ImageRecord& boss6b = Named("Images3.dxg", "Boss6b");
  const ImageRecord& shot = Named("Images3.dxg", "BossShot");
  const ImageRecord& bigShot = Named("Images3.dxg", "BigShot");
  for (const ImageRecord* boss : {&boss2, &boss3, &core, &boss5a, &boss6a, &boss6b}) {
    EXPECT_LE(boss->ItemWidth(), kScreenWidth) << boss->name;
  }
  // TBoss2 drops pairs down to x = 48 x 8 and from y 70 inside its hull.
  EXPECT_GE(boss2.ItemWidth(), 48 * 8);
  EXPECT_GT(boss2.ItemHeight(), 70);
  // TBoss3's row of twelve darts at x = 33 i, y 50 lies under it.
  EXPECT_GE(boss3.ItemWidth(), 33 * 11 + At("Images2.dxg", 0).ItemWidth());
  EXPECT_GT(boss3.ItemHeight(), 50);
  // The pods stand at the playfield's edges beside the centred core; their drones leave at
  // y 90; the core's escorts appear at x 50 and 200, y 180, below it.
  EXPECT_LE(leftPod.ItemWidth(), (kScreenWidth - core.ItemWidth()) / 2);
  EXPECT_LE(rightPod.ItemWidth(), (kScreenWidth - core.ItemWidth()) / 2);
  EXPECT_GT(leftPod.ItemHeight(), 90);
  EXPECT_GE(core.ItemWidth(), 200 + At("Images2.dxg", 6).ItemWidth());
  EXPECT_LE(core.ItemHeight(), 180);
  // TBoss5a's four muzzles at x 7, 35, 285, 310 on row 307 lie within it.
  EXPECT_GE(boss5a.ItemWidth(), 310 + shot.ItemWidth());
  EXPECT_GE(boss5a.ItemHeight(), 307 + shot.ItemHeight());
  // TBoss6a launches mines from its height - 90 and both phases drop shots from height - 30.
  EXPECT_GT(boss6a.ItemHeight(), 90);
  EXPECT_GT(boss6b.ItemHeight(), 30);
  EXPECT_GE(boss6a.ItemWidth(), bigShot.ItemWidth());
  EXPECT_GE(boss6b.ItemWidth(), bigShot.ItemWidth());
  // The drop shot that player shots cannot stop looks plainly heavier than the small bullets.
  EXPECT_GE(bigShot.ItemWidth(), 2 * shot.ItemWidth());
  EXPECT_EQ(Named("Images3.dxg", "BossShot2").ItemWidth(), shot.ItemWidth());
}

TEST(Inventory, ShieldPicturesCoverEveryCount) {
  const ImageRecord& first = Named("tr.dxg", "255,255");
  for (int even = 0; even <= 3; ++even) {
    for (int odd = 0; odd <= 3; ++odd) {
      if (even == 0 && odd == 0) continue;
      const std::string name = std::to_string(85 * even) + "," + std::to_string(85 * odd);
      const ImageRecord& picture = Named("tr.dxg", name);
      // Only the picture changes; the shield keeps its first size.
      EXPECT_EQ(picture.ItemWidth(), first.ItemWidth()) << name;
      EXPECT_EQ(picture.ItemHeight(), first.ItemHeight()) << name;
    }
  }
  // Centred at Y 20, the shield has the 50 x 50 blocker at (170, 114) at its centre.
  const double centreX = (kScreenWidth - first.ItemWidth()) / 2.0 + first.ItemWidth() / 2.0;
  const double centreY = 20 + first.ItemHeight() / 2.0;
  EXPECT_NEAR(centreX, 170 + 25, 1.0);
  EXPECT_NEAR(centreY, 114 + 25, 1.0);
}

// The last bosses on the shield's six slots never overlap one another, however they turn.
TEST(Inventory, LastBossesFitTheShieldSlots) {
  const ImageRecord& shield = Named("tr.dxg", "255,255");
  const double tw = shield.ItemWidth(), th = shield.ItemHeight();
  for (int turn = 0; turn < 3; ++turn) {
    std::vector<Box> boxes;
    for (int number = 1; number <= 6; ++number) {
      const ImageRecord& boss = Named("ImagesLast.dxg", "Boss" + std::to_string(number));
      const double w = boss.ItemWidth(), h = boss.ItemHeight();
      const int slot = (number - 1 + 2 * turn) % 6 + 1;
      const Box slots[6] = {{(tw - w) / 2, th - w / 2, w, h}, {tw - w / 2, th - h / 2 - 65, w, h},
                            {tw - w / 2, 65 - h / 2, w, h},   {(tw - w) / 2, -h / 2, w, h},
                            {-w / 2, 65 - h / 2, w, h},       {-w / 2, th - h / 2 - 65, w, h}};
      boxes.push_back(slots[slot - 1]);
    }
    for (size_t a = 0; a < boxes.size(); ++a) {
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        EXPECT_FALSE(boxes[a].Overlaps(boxes[b]))
            << "turn " << turn << ": " << a + 1 << "/" << b + 1;
      }
    }
  }
}

TEST(Inventory, LastBossesFitTheirFixedPoints) {
  const auto box = [](const char* name, double x, double y) {
    const ImageRecord& boss = Named("ImagesLast.dxg", name);
    return Box{x, y, static_cast<double>(boss.ItemWidth()), static_cast<double>(boss.ItemHeight())};
  };
  const Box boss2 = box("Boss2", 320, 100);
  const Box boss6 = box("Boss6", 300, 50);
  const Box boss3 = box("Boss3", 50, 50);
  for (const Box& b : {boss2, boss6, boss3})
    EXPECT_LE(b.x + b.w, kScreenWidth);
  EXPECT_FALSE(boss2.Overlaps(boss6));
  EXPECT_LE(Named("ImagesLast.dxg", "Boss4").ItemHeight(), 200);
  EXPECT_LE(Named("ImagesLast.dxg", "Boss5").ItemHeight(), 200);
  // TLastBoss2's drones appear at (340, 115): out of the boss itself.
  EXPECT_TRUE(boss2.Overlaps(Box{340, 115, 1, 1}));
}

TEST(Inventory, RisingFigureMeetsTheDark) {
  const ImageRecord& dark = Named("ImagesLast.dxg", "Dark");
  const ImageRecord& figure = Named("ImagesLast.dxg", "I");
  const Box darkAtRest{(kScreenWidth - dark.ItemWidth()) / 2.0, 120,
                       static_cast<double>(dark.ItemWidth()),
                       static_cast<double>(dark.ItemHeight())};
  const Box darkAtStart{darkAtRest.x, 119, darkAtRest.w, darkAtRest.h};
  const auto figureAt = [&](double y) {
    return Box{146, y, static_cast<double>(figure.ItemWidth()),
               static_cast<double>(figure.ItemHeight())};
  };
  // Created at (146, 221) it does not touch the dark yet, so it can fade in and rise ...
  EXPECT_FALSE(figureAt(221).Overlaps(darkAtStart));
  EXPECT_FALSE(figureAt(221).Overlaps(darkAtRest));
  // ... and rising 1 px per tick it reaches the dark long before it leaves the top.
  bool met = false;
  for (double y = 221; y > -figure.ItemHeight() && !met; y -= 1)
    met = figureAt(y).Overlaps(darkAtRest);
  EXPECT_TRUE(met);
  // Its resting place lies on the playfield.
  EXPECT_GE(300 - figure.ItemWidth(), 0);
  EXPECT_GE(380 - figure.ItemHeight(), 0);
}

// The masked core's burst shots start at x = its height / 2 and y = the bomb's top: inside the
// bomb, which starts at the core's bottom centre.
TEST(Inventory, BurstShotsLeaveFromTheMaskBomb) {
  const ImageRecord& core = Named("ImagesLast.dxg", "Dark2");
  const ImageRecord& bomb = Named("ImagesLast.dxg", "Bommber");
  const double bombLeft = (core.patternWidth - bomb.ItemWidth()) / 2.0;
  const double shotCentre =
      core.patternHeight / 2.0 + Named("Images3.dxg", "BossShot").ItemWidth() / 2.0;
  EXPECT_GT(shotCentre, bombLeft);
  EXPECT_LT(shotCentre, bombLeft + bomb.ItemWidth());
}

}  // namespace
}  // namespace zephyrion::testing

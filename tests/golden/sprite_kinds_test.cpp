// The checksum knows a sprite's class by its kind, not its name: renaming a class leaves
// every checksum alone, and no two classes of the game share a kind.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "app/state_hash.hpp"
#include "enemies/enemy12.hpp"
#include "final/maskbom.hpp"
#include "tests/support/data_dir.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion {
namespace {

// A class of the game under another name, with nothing added (an alias would not do: it
// leaves the class its name).
class TRenamedEnemy12s final : public TEnemy12s {
 public:
  using TEnemy12s::TEnemy12s;
};

// The checksum after each tick of a started game across which one splinter of class T
// flies for a second, while the ship fires.
template <class T>
std::vector<uint64_t> ChecksumsWithASplinterOf() {
  Simulation sim({.dataDir = testing::DataDir(), .seed = 3, .drawPixels = false});
  InputStates fire;
  fire.Set(kFireButton);
  sim.Step();
  sim.Step({.held = fire});  // the title: a press and release of fire starts a game
  sim.Step();
  GameState& s = sim.Form().State;
  s.SplitX = 150;
  s.SplitY = 40;
  s.SpawnKind = 2;  // it flies down
  Spawn<T>(&sim.Form().DXSpriteEngine);
  std::vector<uint64_t> checksums;
  for (int tick = 0; tick < 60; ++tick) {
    sim.Step({.held = fire});
    checksums.push_back(GameStateHash(sim.Form()));
  }
  return checksums;
}

TEST(SpriteKinds, ARenamedClassLeavesTheChecksumAlone) {
  EXPECT_EQ(ChecksumsWithASplinterOf<TRenamedEnemy12s>(), ChecksumsWithASplinterOf<TEnemy12s>());
}

// Every class met in the sprite trees it is shown, with the kind its sprites have.
class KindCensus {
 public:
  // The platform's plain sprites count from the start: a class of the game that has one of
  // their kinds forgot to declare its own.
  KindCensus() {
    Count(typeid(TSprite), TSprite::kClassKind, "TSprite");
    Count(typeid(TImageSprite), TImageSprite::kClassKind, "TImageSprite");
    Count(typeid(TImageSpriteEx), TImageSpriteEx::kClassKind, "TImageSpriteEx");
  }

  bool Saw(std::type_index type) const { return kindOf_.contains(type); }

  void CountTree(const TSprite& parent) {
    for (int i = 0; i < parent.Count(); ++i) {
      const TSprite& sprite = *parent.Child(i);
      const std::type_index type = typeid(sprite);
      const auto known = kindOf_.find(type);
      if (known == kindOf_.end()) {
        Count(type, sprite.ClassKind(), sprite.ClassName());
      } else if (known->second != sprite.ClassKind()) {
        ADD_FAILURE() << sprite.ClassName() << " has two kinds";
      }
      CountTree(sprite);
    }
  }

 private:
  void Count(std::type_index type, SpriteKind kind, const std::string& name) {
    kindOf_.emplace(type, kind);
    const auto [first, isNew] = classOf_.emplace(kind, name);
    if (!isNew) {
      ADD_FAILURE() << name << " has the kind of " << first->second << ", "
                    << static_cast<int>(kind);
    }
  }

  std::unordered_map<std::type_index, SpriteKind> kindOf_;
  std::map<SpriteKind, std::string> classOf_;
};

// The names of goldens.txt, whose replays between them show almost every class of the
// game: each stage and its boss, both routes of the final battle to their endings.
std::vector<std::string> GoldenNames() {
  std::ifstream manifest(std::string(ZEPHYRION_GOLDEN_DIR) + "/goldens.txt");
  std::vector<std::string> names;
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    names.push_back(line.substr(0, line.find(' ')));
  }
  return names;
}

void CountGolden(const std::string& name, KindCensus& census) {
  Replay replay = ReadReplay(std::string(ZEPHYRION_GOLDEN_DIR) + "/" + name + ".replay");
  const int64_t ticks = replay.ticks;
  Simulation sim({.dataDir = testing::DataDir(),
                  .seed = replay.seed,
                  .recordEvents = false,
                  .drawPixels = false});
  ReplayPlayback playback(sim.Form(), std::move(replay));
  while (const auto lag = playback.BeforeTick()) {
    sim.Host().RunFrameSlot(*lag);
    if (!playback.AfterFrame()) break;
    census.CountTree(sim.Form().DXSpriteEngine);
  }
  EXPECT_EQ(playback.Problem(), "") << name;
  EXPECT_EQ(playback.TicksPlayed(), ticks) << name;
}

// The open route's golden shoots the masked core down before its first mask bomb: a
// practice of the open route, left alone, shows one.
void CountMaskBomb(KindCensus& census) {
  Simulation sim({.dataDir = testing::DataDir(), .recordEvents = false, .drawPixels = false});
  sim.Step();
  sim.Form().StartPractice({.target = PracticeTarget::FinalOpen, .ships = 5, .bomb = false});
  for (int tick = 0; tick < 3000 && !census.Saw(typeid(TMaskbom)); ++tick) {
    sim.Step();
    census.CountTree(sim.Form().DXSpriteEngine);
  }
  EXPECT_TRUE(census.Saw(typeid(TMaskbom))) << "no mask bomb fell";
}

TEST(SpriteKinds, NoTwoClassesOfTheGameShareAKind) {
  KindCensus census;
  const std::vector<std::string> names = GoldenNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names)
    CountGolden(name, census);
  CountMaskBomb(census);
}

}  // namespace
}  // namespace zephyrion

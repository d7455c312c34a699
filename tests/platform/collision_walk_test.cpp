// The engine's collision walk against the plain walk it stands for, on random trees whose
// handlers move, hide, kill and create sprites while the walk runs: both must report the
// same hits in the same order. Some sprites are sought, and some walkers seek only them
// (their handlers ignore everything else), with the sought sprites only under the root or
// also deeper in the tree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/sprite.hpp"

namespace zephyrion {
namespace {

class World;

// What every sprite of a world does when it is hit: whatever the world's dice say.
template <class Base>
class Block : public Base {
 public:
  Block(TSprite* parent, World& world) : Base(parent), world_(world) {}
  void OnCollide(TSprite& other, bool& done) override;

 private:
  World& world_;
};

class PreyMark {
 public:
  virtual ~PreyMark() = default;
};
class SeekerMark {
 public:
  virtual ~SeekerMark() = default;
};

// A sought sprite.
template <class Base>
class Prey : public Block<Base>, public PreyMark {
 public:
  using Block<Base>::Block;
  using Sought = Prey;
};

// A walker whose handler does nothing unless it touches a sought sprite.
template <class Base>
class Seeker : public Block<Base>, public SeekerMark {
 public:
  using Block<Base>::Block;
  void OnCollide(TSprite& other, bool& done) override {
    if (dynamic_cast<const PreyMark*>(&other)) Block<Base>::OnCollide(other, done);
  }
  using SeeksOnlySought = Seeker;
};

// A random tree and its dice; two worlds made with one seed are alike in every way.
class World {
 public:
  explicit World(uint32_t seed) : deepPrey_(seed % 3 == 0), dice_(seed) {
    const int count = Roll(10, 60);
    for (int i = 0; i < count; ++i)
      Add(Roll(0, 3) == 0 && !sprites_.empty() ? sprites_[Roll(0, Last())] : &engine_);
  }

  // Every sprite, in creation order, runs one collision walk: the engine's or the plain.
  // A seeker's count is left out: its engine walk counts only the sought sprites it hit.
  void Walk(bool plain) {
    const std::vector<TSprite*> callers = sprites_;
    for (TSprite* caller : callers) {
      const int hits = plain ? PlainCheckHits(*caller) : caller->CheckHits();
      const bool seeker = dynamic_cast<const SeekerMark*>(caller) != nullptr;
      log_.push_back(seeker ? "=" : "= " + std::to_string(hits));
    }
  }

  void React(TSprite& self, TSprite& other, bool& done) {
    log_.push_back(std::to_string(self.Id()) + " hits " + std::to_string(other.Id()));
    switch (Roll(0, 9)) {
      case 0:
        done = true;
        break;
      case 1:
        self.Kill();
        break;
      case 2:
        self.Collidable = false;
        break;
      case 3:  // moves a parent, so its children's places change in the middle of the walk
        if (TSprite* parent = other.Parent(); parent != &engine_) parent->X += Roll(-30, 30);
        break;
      case 4:
        sprites_[Roll(0, Last())]->Y += Roll(-40, 40) + 0.5;
        break;
      case 5:
        sprites_[Roll(0, Last())]->Collidable ^= true;
        break;
      case 6:  // a sprite created under one the walk may not have entered yet
        Add(sprites_[Roll(0, Last())], false);
        break;
      case 7:
        other.Width = Roll(0, 50);
        break;
      default:
        break;
    }
  }

  const std::vector<std::string>& Log() const { return log_; }

 private:
  int Roll(int low, int high) { return std::uniform_int_distribution(low, high)(dice_); }
  int Last() const { return static_cast<int>(sprites_.size()) - 1; }

  // A handler creates no sought sprite (a seeker's could not, by its promise).
  void Add(TSprite* parent, bool mayBeSought = true) {
    const bool covers = Roll(0, 5) == 0;
    const int kind = Roll(0, 5);
    TSprite* sprite = nullptr;
    if (kind == 0 && mayBeSought && (parent == &engine_ || deepPrey_)) {
      sprite = covers ? Spawn<Prey<TImageSpriteEx>>(parent, *this)
                      : static_cast<TSprite*>(Spawn<Prey<TImageSprite>>(parent, *this));
    } else if (kind == 1) {
      sprite = covers ? Spawn<Seeker<TImageSpriteEx>>(parent, *this)
                      : static_cast<TSprite*>(Spawn<Seeker<TImageSprite>>(parent, *this));
    } else if (covers) {
      sprite = Spawn<Block<TImageSpriteEx>>(parent, *this);
    } else {
      sprite = Spawn<Block<TImageSprite>>(parent, *this);
    }
    // Near the origin, so that most rectangles meet; fractions and negative places test
    // the truncation toward zero.
    sprite->X = Roll(-40, 120) + Roll(0, 3) * 0.25 - (parent == &engine_ ? 0 : 20);
    sprite->Y = Roll(-40, 120) - Roll(0, 3) * 0.25;
    sprite->Width = Roll(0, 60);
    sprite->Height = Roll(0, 60);
    sprite->Collidable = Roll(0, 7) != 0;
    sprites_.push_back(sprite);
  }

  // The walk as the engine promises it: from the root in creation order, a sprite that is
  // not Collidable hides its subtree, done stops entering children, counts are read
  // before each loop, and every rectangle is taken afresh.
  int PlainCheckHits(TSprite& self) {
    if (self.Engine() == nullptr || self.Dead() || !self.Collidable) return 0;
    int hits = 0;
    bool done = false;
    const Rect mine = self.SpriteRect();
    auto visit = [&](auto& again, TSprite& v) -> void {
      if (!v.Collidable) return;
      if (&v != &self && v.SpriteRect().Overlaps(mine) && self.TestHit(v) && v.TestHit(self)) {
        ++hits;
        self.OnCollide(v, done);
        if (!self.Collidable || self.Dead()) done = true;
      }
      if (done) return;
      const int count = v.Count();
      for (int i = 0; i < count && i < v.Count(); ++i)
        again(again, *v.Child(i));
    };
    const int count = engine_.Count();
    for (int i = 0; i < count && i < engine_.Count(); ++i)
      visit(visit, *engine_.Child(i));
    return hits;
  }

  TSpriteEngine engine_{392, 478};
  bool deepPrey_;  // sought sprites also below the children of the root
  std::mt19937 dice_;
  std::vector<TSprite*> sprites_;
  std::vector<std::string> log_;
};

template <class Base>
void Block<Base>::OnCollide(TSprite& other, bool& done) {
  world_.React(*this, other, done);
}

TEST(CollisionWalk, ReportsTheSameHitsInTheSameOrderAsThePlainWalk) {
  int hits = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    World engine(seed);
    World plain(seed);
    engine.Walk(false);
    plain.Walk(true);
    ASSERT_EQ(engine.Log(), plain.Log()) << "seed " << seed;
    hits += static_cast<int>(engine.Log().size());
  }
  EXPECT_GT(hits, 3000) << "the scenes are meant to be crowded";
}

}  // namespace
}  // namespace zephyrion

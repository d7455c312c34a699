// The sprite engine as the game relies on it: draw order, collision walks, animation,
// killing and freeing, and weak references.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sprite.hpp"

namespace zephyrion {
namespace {

// A sprite whose hooks the test supplies.
class Probe : public TImageSprite {
 public:
  // Without a log the probe records nothing. The size of 10 by 10 is what the positions in the
  // collision tests are reckoned with.
  Probe(TSprite* parent, std::string name, std::vector<std::string>* log = nullptr)
      : TImageSprite(parent), name_(std::move(name)), log_(log) {
    Width = 10;
    Height = 10;
  }
  // Runs when the engine frees the sprite, so the log has to outlive the engine.
  ~Probe() override {
    if (log_) log_->push_back("free " + name_);
  }
  // Does not call the base method, so a probe moved by the engine is not animated. The animation
  // tests call TImageSprite::OnMove by its full name for that reason.
  void OnMove(int32_t ms) override {
    if (log_) log_->push_back("move " + name_);
    if (onMove) onMove(ms);
  }
  void OnCollide(TSprite& other, bool& done) override {
    // The other sprite need not be a probe; one that is not is logged by its class name.
    const auto* probe = dynamic_cast<Probe*>(&other);
    if (log_) log_->push_back(name_ + " hits " + (probe ? probe->name_ : other.ClassName()));
    if (onCollide) onCollide(other, done);
  }
  std::function<void(int32_t)> onMove;
  std::function<void(TSprite&, bool&)> onCollide;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class SpriteEngineTest : public ::testing::Test {
 protected:
  // Without a parent the sprite hangs directly under the engine. The tree owns it, and the pointer
  // returned is good only until the sprite is swept or cleared.
  Probe* Make(std::string name, TSprite* parent = nullptr, double x = 0, double y = 0) {
    Probe* p = Spawn<Probe>(parent ? parent : &engine, std::move(name), &log);
    p->X = x;
    p->Y = y;
    return p;
  }
  // The cast is unchecked, so this may be used only while the list holds nothing but probes.
  std::vector<std::string> Names(const std::vector<TSprite*>& sprites) {
    std::vector<std::string> names;
    for (TSprite* s : sprites)
      names.push_back(static_cast<Probe*>(s)->Name());
    return names;
  }
  std::vector<std::string> log;  // outlives the engine, whose sprites log their freeing
  TSpriteEngine engine{392, 478};
};

TEST_F(SpriteEngineTest, DrawListIsAscendingByZWithTheNewestOfEqualZFirst) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  Probe* c = Make("c");
  c->SetZ(1);
  a->SetZ(-1);
  Make("d");
  // "a" has Z -1 and "c" has 1. Between them "b" and "d" share 0, and "d" comes first as the newer
  // one.
  EXPECT_EQ(Names(engine.DrawList()), (std::vector<std::string>{"a", "d", "b", "c"}));
  // Were "b" taken out and put in again, it would move ahead of "d".
  b->SetZ(0);  // the same value: it keeps its place
  EXPECT_EQ(Names(engine.DrawList()), (std::vector<std::string>{"a", "d", "b", "c"}));
}

TEST_F(SpriteEngineTest, ZSetInTheConstructorPlacesTheSpriteAsIfSetAfterwards) {
  struct ZOne : TSprite {
    explicit ZOne(TSprite* parent) : TSprite(parent) { SetZ(1); }
  };
  // This sprite is older and has the same Z, so the later one must be placed in front of it
  // although its Z was set while it was still being built.
  Make("x")->SetZ(1);
  ZOne* late = Spawn<ZOne>(&engine);
  EXPECT_EQ(engine.DrawList().front(), late);  // of equal Z, the newest comes first
}

TEST_F(SpriteEngineTest, RectanglesThatShareOnlyAnEdgeDoNotTouch) {
  struct Case {
    double otherX, otherY;
    bool hit;
  };
  // The sprite at 0 covers 0 up to but not including 10. At 9.99 the other truncates to 9 and
  // hits, at -9.5 it truncates to -9 and reaches 1, at -10 it ends at 0 and misses.
  for (const Case& c : {Case{10, 0, false}, Case{9, 0, true}, Case{0, 10, false},
                        Case{0, 9.99, true}, Case{-9.5, 0, true}, Case{-10, 0, false}}) {
    engine.ClearSprites();
    log.clear();
    Probe* s = Make("s");
    Make("o", nullptr, c.otherX, c.otherY);
    EXPECT_EQ(s->CheckHits(), c.hit ? 1 : 0) << c.otherX << "," << c.otherY;
  }
}

TEST_F(SpriteEngineTest, RectanglesTruncateTowardZero) {
  Probe* s = Make("s", nullptr, -0.9, 5.9);
  // -0.9 becomes 0, where rounding down would give -1. The size is added after truncating, so the
  // rectangle stays exactly 10 by 10.
  EXPECT_EQ(s->BoundsRect(), (Rect{0, 5, 10, 15}));
}

TEST_F(SpriteEngineTest, NonLoopingAnimationHoldsAtTheLastPattern) {
  Probe* p = Make("p");
  p->FrameCount = 16;
  p->FrameSpeed = 0.05;
  // 40 moves of 17 ms at 0.05 would reach pattern 34. The position is held at 15, the last of 16,
  // and the speed is set to 0.
  for (int i = 0; i < 40; ++i)
    p->TImageSprite::OnMove(17);
  EXPECT_EQ(p->FramePos, 15.0);
  EXPECT_EQ(p->FrameSpeed, 0.0);

  Probe* none = Make("none");
  // The frame count is left as constructed, and the sprite stays at pattern 0 although 17 ms at
  // 0.5 would make 8.5 patterns.
  none->FrameSpeed = 0.5;
  none->TImageSprite::OnMove(17);
  EXPECT_EQ(none->FramePos, 0.0);
}

TEST_F(SpriteEngineTest, LoopingAnimationWraps) {
  Probe* p = Make("p");
  p->FrameCount = 4;
  p->FrameLoop = true;
  p->FrameSpeed = 0.1;
  // 4.5 less the 4 patterns of the loop leaves 0.5.
  p->TImageSprite::OnMove(45);  // 4.5 patterns
  EXPECT_DOUBLE_EQ(p->FramePos, 0.5);
  p->FrameSpeed = -0.1;
  // One pattern back from 0.5 gives -0.5, which wraps to 3.5 by adding 4.
  p->TImageSprite::OnMove(10);  // -0.5
  EXPECT_DOUBLE_EQ(p->FramePos, 3.5);
}

TEST_F(SpriteEngineTest, ASpriteThatKillsItselfStillMeetsLaterRootSpritesButNoLaterChildren) {
  Probe* s = Make("s");
  Make("first");
  Probe* second = Make("second");
  Make("child", second);
  Make("third");
  // The kill happens at the first hit. The walk goes on to "second" and "third" but no longer goes
  // down to the child of "second".
  s->onCollide = [s](TSprite&, bool&) { s->Kill(); };
  s->CheckHits();
  EXPECT_EQ(log, (std::vector<std::string>{"s hits first", "s hits second", "s hits third"}));
}

TEST_F(SpriteEngineTest, ASpriteIsTestedAgainstItsOwnChildrenButNotItself) {
  Probe* s = Make("s");
  Make("child", s);
  s->CheckHits();
  EXPECT_EQ(log, (std::vector<std::string>{"s hits child"}));
}

TEST_F(SpriteEngineTest, ANonCollidableSpriteHidesItsWholeSubtree) {
  Probe* s = Make("s");
  Probe* hidden = Make("hidden");
  Make("child", hidden);
  hidden->Collidable = false;
  EXPECT_EQ(s->CheckHits(), 0);
  // The hidden sprite is made collidable again, so only the flag on "s" can explain the second 0.
  s->Collidable = false;
  hidden->Collidable = true;
  EXPECT_EQ(s->CheckHits(), 0) << "a non-collidable sprite tests nothing";
}

TEST_F(SpriteEngineTest, AKilledSpriteIsStillHitUntilItIsFreed) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  // Kill only marks the sprite; it stays in the tree and in collisions until SweepDead frees it.
  b->Kill();
  EXPECT_EQ(a->CheckHits(), 1);
  engine.SweepDead();
  EXPECT_EQ(a->CheckHits(), 0);
}

// A class without an OnCollide of its own (a bullet) has nothing to call, so its walk is
// skipped; one that inherits an OnCollide walks as its base does.
TEST_F(SpriteEngineTest, OnlyASpriteWithAnOnCollideWalksTheTree) {
  struct Bullet : TImageSprite {
    explicit Bullet(TSprite* parent) : TImageSprite(parent) {
      Width = 10;
      Height = 10;
    }
  };
  struct Heir : Probe {
    using Probe::Probe;
  };
  Make("target");
  Bullet* bullet = Spawn<Bullet>(&engine);
  Heir* heir = Spawn<Heir>(&engine, "heir", &log);
  // The bullet overlaps both other sprites and could be hit itself, yet its own check returns 0
  // without a walk.
  EXPECT_EQ(bullet->CheckHits(), 0);
  EXPECT_EQ(heir->CheckHits(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"heir hits target", "heir hits Bullet"}));
}

TEST_F(SpriteEngineTest, MoveAllMovesParentsFirstAndNewRootSpritesNextTick) {
  Probe* parent = Make("parent");
  // The lambda keeps its own flag, mutable so that it can change, and adds the two sprites only in
  // the first pass.
  parent->onMove = [&, made = false](int32_t) mutable {
    if (made) return;
    made = true;
    Make("own child", parent);  // moves in this pass
    Make("sibling");            // joins a list already being walked: next pass
  };
  engine.MoveAll(16);
  EXPECT_EQ(log, (std::vector<std::string>{"move parent", "move own child"}));
  log.clear();
  engine.MoveAll(16);
  EXPECT_EQ(log, (std::vector<std::string>{"move parent", "move own child", "move sibling"}));
}

TEST_F(SpriteEngineTest, MoveAllSkipsWhatIsNotMovableButNotWhatIsDead) {
  Probe* frozen = Make("frozen");
  Make("child", frozen);
  // The child is movable itself but is not reached, because the whole subtree under a sprite that
  // does not move is skipped.
  frozen->Movable = false;
  Make("dead")->Kill();
  engine.MoveAll(16);
  EXPECT_EQ(log, (std::vector<std::string>{"move dead"}));
}

TEST_F(SpriteEngineTest, SweepDeadFreesChildrenFirstNewestFirstAndTheLastKilledFirst) {
  Probe* a = Make("a");
  Make("a1", a);
  Make("a2", a);
  Probe* b = Make("b");
  a->Kill();
  b->Kill();
  engine.SweepDead();
  // "b" was killed last and is freed first. Then the children of "a" go, newest first, before "a"
  // itself.
  EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a2", "free a1", "free a"}));
  EXPECT_EQ(engine.Count(), 0);
}

TEST_F(SpriteEngineTest, KillingAChildAndItsParentFreesEachOnce) {
  Probe* a = Make("a");
  Probe* child = Make("child", a);
  // The child is marked on its own and is also freed along with its parent. The log must show it
  // once, or it would have been destroyed twice.
  child->Kill();
  a->Kill();
  engine.SweepDead();
  EXPECT_EQ(log, (std::vector<std::string>{"free child", "free a"}));
}

TEST_F(SpriteEngineTest, ReferencesReadEmptyOnceTheirSpriteIsFreed) {
  Probe* a = Make("a");
  SpriteRef<Probe> ref = a;
  SpriteRef<TSprite> child = Make("child", a);
  EXPECT_TRUE(ref.Names(a));
  a->Kill();
  EXPECT_TRUE(ref) << "a killed sprite lives until it is swept";
  engine.SweepDead();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
  EXPECT_FALSE(ref.Names(a));
}

TEST_F(SpriteEngineTest, ClearingTheTreeDuringAMovePassIsSafe) {
  Probe* a = Make("a");
  Make("a1", a);
  Make("b");
  SpriteRef<Probe> ref = a;
  // The tree is emptied from inside the hook of one of its own sprites, while the pass still has
  // "b" ahead of it.
  a->onMove = [&](int32_t) { engine.ClearSprites(); };
  engine.MoveAll(16);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.Count(), 0);
  // Only the first entry is compared, since the sprites freed write to the same log.
  EXPECT_EQ(log.front(), "move a");
}

TEST_F(SpriteEngineTest, AConstructorThatThrowsLeavesNothingBehind) {
  struct Failing : TSprite {
    // The base constructor has already run with the parent when this throws, so whatever it
    // entered in the engine has to be undone.
    explicit Failing(TSprite* parent) : TSprite(parent) { throw std::runtime_error("no image"); }
  };
  EXPECT_THROW(Spawn<Failing>(&engine), std::runtime_error);
  EXPECT_EQ(engine.Count(), 0);
  EXPECT_TRUE(engine.DrawList().empty());
}

TEST_F(SpriteEngineTest, AnExSpriteCoversTheSurfaceButHitsByItsOwnRectangle) {
  struct Ex : TImageSpriteEx {
    explicit Ex(TSprite* parent) : TImageSpriteEx(parent) {
      Width = 10;
      Height = 10;
    }
    // The empty override is needed: a sprite without an OnCollide does not walk the tree, and its
    // check would return 0.
    void OnCollide(TSprite&, bool&) override {}
  };
  Ex* ex = Spawn<Ex>(&engine);
  EXPECT_EQ(ex->SpriteRect(), (Rect{0, 0, 392, 478}));
  Probe* near = Make("near", nullptr, 5, 5);
  // Lies inside the surface rectangle but outside the 10 by 10 one, so it shows which of the two
  // decides a hit.
  Probe* far = Make("far", nullptr, 100, 100);
  Probe* outside = Make("outside", nullptr, -50, 0);
  EXPECT_EQ(ex->CheckHits(), 1);
  EXPECT_EQ(near->CheckHits(), 1);
  EXPECT_EQ(far->CheckHits(), 0);
  // Both own rectangles now coincide at -50, yet there is no hit, because the other sprite does
  // not meet the surface rectangle.
  ex->X = -50;  // overlapping a sprite that lies wholly off the surface
  EXPECT_EQ(outside->CheckHits(), 0);
}

TEST(TruncateCoordinate, PinsHugeValuesAndNaNFarOutside) {
  // Converting a double that does not fit an int, or a NaN, is undefined in C++, so such values
  // are pinned to plus or minus 2 to the power of 30 instead.
  EXPECT_EQ(TruncateCoordinate(-2.7), -2);
  EXPECT_EQ(TruncateCoordinate(1e300), 1 << 30);
  EXPECT_EQ(TruncateCoordinate(std::nan("")), -(1 << 30));
}

}  // namespace
}  // namespace zephyrion

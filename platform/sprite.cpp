#include "platform/sprite.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/image_list.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

int32_t TruncateCoordinate(double value) {
  constexpr int32_t kLimit = 1 << 30;
  // The conversion truncates toward zero; NaN fails both comparisons.
  if (value > -kLimit && value < kLimit) return static_cast<int32_t>(value);
  return value >= kLimit ? kLimit : -kLimit;
}

namespace {

Rect RectAt(double x, double y, int32_t width, int32_t height) {
  const int32_t left = TruncateCoordinate(x);
  const int32_t top = TruncateCoordinate(y);
  return {left, top, left + width, top + height};
}

}  // namespace

// Keeps the engine's walk depth for the time of a move or collision walk, also when an
// error leaves the walk early.
class TSpriteEngine::WalkGuard {
 public:
  explicit WalkGuard(TSpriteEngine* engine) : engine_(engine) {
    if (engine_) ++engine_->walkDepth_;
  }
  ~WalkGuard() {
    if (engine_ && --engine_->walkDepth_ == 0) engine_->FinishWalk();
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  TSpriteEngine* engine_;
};

TSprite::TSprite(TSprite* parent) : parent_(parent), lifeSlot_(std::make_shared<TSprite*>(this)) {
  if (parent_ == nullptr) {
    engine_ = nullptr;
    return;
  }
  engine_ = parent_->parent_ == nullptr ? static_cast<TSpriteEngine*>(parent_) : parent_->engine_;
  if (engine_) id_ = engine_->nextId_++;
}

TSprite::~TSprite() {
  *lifeSlot_ = nullptr;
  // Children go first, newest first, as when the engine frees a sprite.
  while (!children_.empty())
    children_.pop_back();
}

void TSprite::OnMove(int32_t) {}
void TSprite::OnCollide(TSprite&, bool&) {}
void TSprite::OnDraw(Surface&) {}
Rect TSprite::SpriteRect() const {
  return coversSurface_ && engine_ ? Rect{0, 0, engine_->Width, engine_->Height} : BoundsRect();
}
bool TSprite::TestHit(const TSprite& other) const {
  return !coversSurface_ || BoundsRect().Overlaps(other.BoundsRect());
}

double TSprite::AbsoluteX() const {
  return parent_ ? X + parent_->AbsoluteX() : X;
}
double TSprite::AbsoluteY() const {
  return parent_ ? Y + parent_->AbsoluteY() : Y;
}

// AbsoluteX and AbsoluteY in one climb, summed in the same order.
void TSprite::AbsolutePosition(double& x, double& y) const {
  if (parent_ == nullptr) {
    x = X;
    y = Y;
    return;
  }
  parent_->AbsolutePosition(x, y);
  x = X + x;
  y = Y + y;
}

Rect TSprite::BoundsRect() const {
  double x = 0, y = 0;
  AbsolutePosition(x, y);
  return RectAt(x, y, Width, Height);
}

std::string TSprite::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void TSprite::SetZ(int32_t z) {
  if (z == z_) return;
  z_ = z;
  if (parent_ == nullptr) return;
  auto& siblings = parent_->drawList_;
  if (std::find(siblings.begin(), siblings.end(), this) == siblings.end())
    return;  // not adopted yet
  parent_->RemoveFromDrawList(this);
  parent_->InsertIntoDrawList(this);
}

void TSprite::Adopt(std::unique_ptr<TSprite> child) {
  TSprite* raw = child.get();
  children_.push_back(std::move(child));
  InsertIntoDrawList(raw);
  if (!raw->sought_) return;
  if (parent_ == nullptr) {
    static_cast<TSpriteEngine*>(this)->soughtAtRoot_.push_back(raw);
  } else if (engine_) {
    ++engine_->soughtElsewhere_;
  }
}

void TSprite::InsertIntoDrawList(TSprite* child) {
  const auto at = std::lower_bound(drawList_.begin(), drawList_.end(), child->z_,
                                   [](const TSprite* s, int32_t z) { return s->z_ < z; });
  drawList_.insert(at, child);
}

void TSprite::RemoveFromDrawList(TSprite* child) {
  drawList_.erase(std::find(drawList_.begin(), drawList_.end(), child));
}

void TSprite::Kill() {
  if (engine_ == nullptr || dead_) return;
  dead_ = true;
  engine_->deadList_.push_back(this);
}

void TSprite::ClearSprites() {
  TSpriteEngine* engine = parent_ == nullptr ? static_cast<TSpriteEngine*>(this) : engine_;
  while (!children_.empty())
    engine->Free(children_.back().get());
}

int TSprite::CheckHits() {
  if (engine_ == nullptr || dead_ || !Collidable || !handlesCollisions_) return 0;
  TSpriteEngine::WalkGuard walking(engine_);
  int hits = 0;
  bool done = false;
  const Rect mine = SpriteRect();
  const Rect surface{0, 0, engine_->Width, engine_->Height};
  // The walk hands each sprite's absolute position down to its children instead of
  // climbing to the root for every rectangle. A handler may move anything, so after a
  // hit the positions are read afresh.
  struct Place {
    double x, y;
    int hitsSeen;
  };
  // Where either sprite covers the surface, their own rectangles decide (TestHit, asked
  // of both). The walker's stays the same from one hit to the next.
  Rect own{};
  int ownSeen = -1;
  auto ownBounds = [&]() -> const Rect& {
    if (ownSeen != hits) {
      own = BoundsRect();
      ownSeen = hits;
    }
    return own;
  };
  // The visit of each child of v, then of its subtree; counts are read before each loop,
  // as a handler may create sprites (they are first tested in the next walk).
  auto visitChildren = [&](auto& self, TSprite& v, Place here) -> void {
    const int count = v.Count();
    for (int i = 0; i < count && i < v.Count(); ++i) {
      if (here.hitsSeen != hits) {
        v.AbsolutePosition(here.x, here.y);
        here.hitsSeen = hits;
      }
      TSprite& c = *v.Child(i);
      if (!c.Collidable) continue;  // hides its whole subtree
      const Place place{c.X + here.x, c.Y + here.y, hits};
      if (&c != this) {
        const Rect r = c.coversSurface_ ? surface : RectAt(place.x, place.y, c.Width, c.Height);
        if (r.Overlaps(mine) &&
            (!(coversSurface_ || c.coversSurface_) ||
             ownBounds().Overlaps(RectAt(place.x, place.y, c.Width, c.Height)))) {
          ++hits;
          OnCollide(c, done);
          if (!Collidable || dead_) done = true;
        }
      }
      if (!done && c.Count() > 0) self(self, c, place);
    }
  };
  TSpriteEngine& root = *engine_;
  if (seeksOnlySought_ && root.soughtElsewhere_ == 0) {
    // The full walk would find nothing else that matters, and no subtree to enter holds a
    // sought sprite: the sought children of the root, in the same order, with the same
    // tests (the list, like a child list, is read afresh, its length once).
    const auto& sought = root.soughtAtRoot_;
    const size_t count = sought.size();
    for (size_t i = 0; i < count && i < sought.size(); ++i) {
      TSprite& c = *sought[i];
      if (!c.Collidable || &c == this) continue;
      const Rect r =
          c.coversSurface_ ? surface : RectAt(c.X + root.X, c.Y + root.Y, c.Width, c.Height);
      if (r.Overlaps(mine) &&
          (!(coversSurface_ || c.coversSurface_) || ownBounds().Overlaps(c.BoundsRect()))) {
        ++hits;
        OnCollide(c, done);
      }
    }
    return hits;
  }
  visitChildren(visitChildren, root, Place{root.X, root.Y, hits});
  return hits;
}

void TImageSprite::OnMove(int32_t elapsedMs) {
  FramePos += FrameSpeed * elapsedMs;
  if (FrameLoop) {
    if (FrameCount > 0) {
      FramePos -= std::trunc(FramePos / FrameCount) * FrameCount;
      if (FramePos < 0) FramePos += FrameCount;
    } else {
      FramePos = 0;
    }
  } else {
    if (FramePos >= FrameCount) {
      FramePos = FrameCount - 1;
      FrameSpeed = 0;
    }
    if (FramePos < 0) {
      FramePos = 0;
      FrameSpeed = 0;
    }
  }
}

void TImageSprite::OnDraw(Surface& surface) {
  if (Image == nullptr) return;
  const Rect r = BoundsRect();
  const int32_t pattern = TruncateCoordinate(FramePos) + FrameStart;
  Image->DrawPattern(surface, r.Left + (Width - Image->ItemWidth()) / 2,
                     r.Top + (Height - Image->ItemHeight()) / 2, pattern);
}

void TImageSpriteEx::OnDraw(Surface& surface) {
  if (Image == nullptr || Alpha <= 0) return;
  const int32_t pattern = TruncateCoordinate(FramePos) + FrameStart;
  Image->DrawPatternScaled(surface, BoundsRect(), pattern, Alpha);
}

TSpriteEngine::TSpriteEngine(int32_t surfaceWidth, int32_t surfaceHeight) : TSprite(nullptr) {
  Width = surfaceWidth;
  Height = surfaceHeight;
}

TSpriteEngine::~TSpriteEngine() {
  deadList_.clear();
  ClearSprites();
}

void TSpriteEngine::MoveAll(int32_t elapsedMs) {
  WalkGuard walking(this);
  MoveTree(*this, elapsedMs);
}

void TSpriteEngine::MoveTree(TSprite& sprite, int32_t elapsedMs) {
  if (!sprite.Movable) return;
  sprite.OnMove(elapsedMs);
  // Sprites added to this parent during the walk first move in the next tick.
  const int count = sprite.Count();
  for (int i = 0; i < count && i < sprite.Count(); ++i)
    MoveTree(*sprite.Child(i), elapsedMs);
}

void TSpriteEngine::SweepDead() {
  while (!deadList_.empty())
    Free(deadList_.back());
}

void TSpriteEngine::Free(TSprite* sprite) {
  while (!sprite->children_.empty())
    Free(sprite->children_.back().get());
  if (sprite->dead_) {
    const auto at = std::find(deadList_.rbegin(), deadList_.rend(), sprite);
    if (at != deadList_.rend()) deadList_.erase(std::next(at).base());
  }
  *sprite->lifeSlot_ = nullptr;
  TSprite* parent = sprite->parent_;
  if (sprite->sought_ && parent == this) {
    soughtAtRoot_.erase(std::find(soughtAtRoot_.begin(), soughtAtRoot_.end(), sprite));
  } else if (sprite->sought_) {
    --soughtElsewhere_;
  }
  parent->RemoveFromDrawList(sprite);
  auto& siblings = parent->children_;
  const auto owned = std::find_if(siblings.begin(), siblings.end(),
                                  [sprite](const auto& c) { return c.get() == sprite; });
  std::unique_ptr<TSprite> detached = std::move(*owned);
  siblings.erase(owned);
  if (walkDepth_ > 0) freedDuringWalk_.push_back(std::move(detached));
}

void TSpriteEngine::FinishWalk() {
  freedDuringWalk_.clear();
}

void TSpriteEngine::DrawAll(Surface& surface) {
  DrawTree(*this, surface, X, Y);
}

// x, y: the sprite's absolute position, handed down as in the collision walk.
void TSpriteEngine::DrawTree(TSprite& sprite, Surface& surface, double x, double y) {
  if (!sprite.Visible) return;
  const Rect screen{0, 0, Width, Height};
  const Rect r = sprite.coversSurface_ ? screen : RectAt(x, y, sprite.Width, sprite.Height);
  if (sprite.Engine() && r.Overlaps(screen)) sprite.OnDraw(surface);
  for (TSprite* child : sprite.DrawList())
    DrawTree(*child, surface, child->X + x, child->Y + y);
}

int TSpriteEngine::SpriteCount() const {
  auto count = [](auto& self, const TSprite& s) -> int {
    int n = s.Count();
    for (int i = 0; i < s.Count(); ++i)
      n += self(self, *s.Child(i));
    return n;
  };
  return count(count, *this);
}

}  // namespace zephyrion

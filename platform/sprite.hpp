// The sprite engine: every game object is a sprite in one tree under TSpriteEngine.
//
// A frame runs MoveAll (every sprite's OnMove, parents before children), then SweepDead
// (frees what was killed), then DrawAll. Sprites are created with Spawn<T>(parent, ...)
// and owned by their parent; the game never frees one directly: it calls Kill and the
// next SweepDead frees it together with its children. Anything kept across ticks is a
// SpriteRef, which reads as empty once its sprite has been freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/sprite_ref.hpp"

namespace zephyrion {

class Surface;
class TPictureCollectionItem;
class TSpriteEngine;

// What the game's checksum knows a sprite's class by, where a trace shows its name. Every
// class that the game makes sprites of declares its own beside itself,
//   static constexpr SpriteKind kClassKind{112};
// and Spawn gives it to the sprites it makes. Renaming a class changes its name, not its
// kind. A kind never changes once given and is never given to another class, not even
// after its class is gone: the golden replays and every kept game hold checksums made
// with it. A class that declares none shares its base's, and the checksum cannot tell the
// two apart. The numbers:
//   1-9      the platform's plain sprites (below)
//   10-99    the ship and its shot (world/)
//   100-199  the enemies (enemies/): 100 + N enemy N, 150 their bullet, 150 + N what
//            enemy N drops
//   200-299  the stage bosses (bosses/): 2N0-2N9 boss N and its parts, 290 their bullet
//   300-399  the final battle (final/): 300 its root and the dark, 310 the shield route,
//            320 + N last boss N, 330 the open route's figure and the bosses' weapons
//            there, 340 the open route's cores and what they make
enum class SpriteKind : uint16_t {};

class TSprite {
 public:
  // parent is nullptr only for the engine root. The new sprite joins its parent's child
  // list and draw list when its constructor has finished (see Spawn).
  explicit TSprite(TSprite* parent);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // Called once per tick by MoveAll with the milliseconds since the previous tick; a
  // sprite that is not Movable is skipped together with its children. May move, kill
  // and create sprites; must not free any (Kill instead).
  virtual void OnMove(int32_t elapsedMs);
  // Called during this sprite's own CheckHits for every sprite it touches. Setting done
  // stops the walk from entering the children of sprites visited after this one.
  virtual void OnCollide(TSprite& other, bool& done);
  // Draws the sprite; called by DrawAll only when its rectangle meets the surface.
  virtual void OnDraw(Surface& surface);
  // The rectangle that collision tests and culling use: the sprite's own, or the whole
  // surface for a sprite that covers it (TImageSpriteEx).
  Rect SpriteRect() const;
  // Second opinion of a collision test, asked of both sprites after their rectangles met:
  // a sprite that covers the surface hits only by its own rectangle.
  bool TestHit(const TSprite& other) const;

  // Collision query: calls OnCollide for every collidable sprite of the tree whose
  // rectangle overlaps this one's, walking the tree from the root in creation order. A
  // sprite that is not Collidable hides itself and its whole subtree. Returns the hits.
  // A sprite whose class has no OnCollide of its own would learn nothing from the walk
  // (the enemy bullets): it returns 0 at once. A class whose OnCollide acts on sought
  // sprites only (kSeeksOnlySought) makes the same calls that matter faster: while every
  // sought sprite is a child of the root, its walk visits just those, and the hits it
  // returns are the sought ones.
  int CheckHits();
  // Marks the sprite Dead; it keeps its place, keeps moving and can still be hit until
  // the next SweepDead frees it.
  void Kill();
  // Frees every child at once, newest first.
  void ClearSprites();

  TSprite* Parent() const { return parent_; }
  TSpriteEngine* Engine() const { return engine_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TSprite* Child(int index) const { return children_[index].get(); }
  // The children in drawing order (ascending Z; of equal Z the newest first).
  const std::vector<TSprite*>& DrawList() const { return drawList_; }

  bool Dead() const { return dead_; }
  int32_t Z() const { return z_; }
  // Changing Z moves the sprite in its parent's draw list in front of the first sibling
  // whose Z is greater or equal; setting the same value changes nothing.
  void SetZ(int32_t z);

  double AbsoluteX() const;
  double AbsoluteY() const;
  // Truncated absolute position and size; right and bottom edges are exclusive.
  Rect BoundsRect() const;

  // Unique for the run of the program; 0 is the root.
  uint64_t Id() const { return id_; }
  // The class name without namespace, for traces ("TPlayer").
  std::string ClassName() const;
  static constexpr SpriteKind kClassKind{1};
  // The kind of the class the sprite was made as (Spawn); the root's is TSprite's.
  SpriteKind ClassKind() const { return kind_; }

  // X, Y are relative to the parent.
  double X = 0;
  double Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Collidable = true;
  bool Movable = true;
  bool Visible = true;

 protected:
  // Set by sprites that are drawn scaled anywhere on the surface and so are never culled.
  bool coversSurface_ = false;

 private:
  friend class TSpriteEngine;
  template <class T>
  friend class SpriteRef;
  template <class T, class... Args>
  friend T* Spawn(TSprite* parent, Args&&... args);

  void AbsolutePosition(double& x, double& y) const;
  void Adopt(std::unique_ptr<TSprite> child);
  void InsertIntoDrawList(TSprite* child);
  void RemoveFromDrawList(TSprite* child);

  bool handlesCollisions_ = true;  // Spawn clears it for a class without its own OnCollide
  bool sought_ = false;            // set by Spawn (kSought)
  bool seeksOnlySought_ = false;   // set by Spawn (kSeeksOnlySought)
  SpriteKind kind_ = kClassKind;   // set by Spawn (T::kClassKind)
  TSprite* parent_;
  TSpriteEngine* engine_;
  std::vector<std::unique_ptr<TSprite>> children_;  // creation order
  std::vector<TSprite*> drawList_;
  bool dead_ = false;
  int32_t z_ = 0;
  uint64_t id_ = 0;
  std::shared_ptr<TSprite*> lifeSlot_;  // what SpriteRefs read; emptied when freed
};

// Whether class T has an OnCollide of its own.
template <class T>
constexpr bool kHandlesCollisions =
    !std::is_same_v<decltype(&T::OnCollide), void (TSprite::*)(TSprite&, bool&)>;

// Sought sprites: a class says `using Sought = ItsOwnName;` and the engine keeps its
// sprites that are children of the root in a list of their own (the ship's shots, which
// most targets look for in their walks). A derived class is not sought unless it says so.
template <class T>
constexpr bool kSought = [] {
  if constexpr (requires { typename T::Sought; }) return std::is_same_v<typename T::Sought, T>;
  return false;
}();

// A class whose OnCollide does nothing at all unless the other sprite is sought, and
// creates no sought sprite, says `using SeeksOnlySought = ItsOwnName;`; a class derived
// from it that has an OnCollide of its own does not inherit the promise.
template <class T>
constexpr bool kSeeksOnlySought = [] {
  if constexpr (requires { typename T::SeeksOnlySought; }) {
    return std::is_same_v<decltype(&T::OnCollide), void (T::SeeksOnlySought::*)(TSprite&, bool&)>;
  }
  return false;
}();

// Creates a sprite of class T under parent and returns it. The constructor runs before
// the sprite joins the tree, so one that throws (a missing image) leaves nothing behind.
template <class T, class... Args>
T* Spawn(TSprite* parent, Args&&... args) {
  auto sprite = std::make_unique<T>(parent, std::forward<Args>(args)...);
  T* created = sprite.get();
  created->handlesCollisions_ = kHandlesCollisions<T>;
  created->sought_ = kSought<T>;
  created->seeksOnlySought_ = kSeeksOnlySought<T>;
  created->kind_ = T::kClassKind;
  parent->Adopt(std::move(sprite));
  return created;
}

// A sprite with a picture and an animation.
class TImageSprite : public TSprite {
 public:
  static constexpr SpriteKind kClassKind{2};
  using TSprite::TSprite;

  // The animation step: advances FramePos by FrameSpeed patterns per ms; a looping
  // animation wraps at FrameCount, any other holds at exactly FrameCount - 1.
  void OnMove(int32_t elapsedMs) override;
  // Draws pattern trunc(FramePos) + FrameStart unscaled, centred in the rectangle.
  void OnDraw(Surface& surface) override;

  const TPictureCollectionItem* Image = nullptr;
  int32_t FrameCount = 0;
  bool FrameLoop = false;
  double FramePos = 0;
  double FrameSpeed = 0;
  int32_t FrameStart = 0;
};

// An image sprite drawn scaled into its rectangle with an opacity. Its SpriteRect is the
// whole surface, so it is never culled; TestHit compares its own rectangle instead.
class TImageSpriteEx : public TImageSprite {
 public:
  static constexpr SpriteKind kClassKind{3};
  explicit TImageSpriteEx(TSprite* parent) : TImageSprite(parent) { coversSurface_ = true; }

  void OnDraw(Surface& surface) override;

  // 255 opaque, 1..254 blended, 0 or below invisible.
  int32_t Alpha = 255;
};

// The root of the sprite tree. Its size is the drawing surface's.
class TSpriteEngine : public TSprite {
 public:
  TSpriteEngine(int32_t surfaceWidth, int32_t surfaceHeight);
  ~TSpriteEngine() override;

  void MoveAll(int32_t elapsedMs);
  // Frees every killed sprite, the last killed first, each with all its children.
  void SweepDead();
  void DrawAll(Surface& surface);

  // How many sprites the tree holds, the root excluded.
  int SpriteCount() const;

 private:
  friend class TSprite;
  class WalkGuard;

  void Free(TSprite* sprite);
  void MoveTree(TSprite& sprite, int32_t elapsedMs);
  void DrawTree(TSprite& sprite, Surface& surface, double x, double y);
  void FinishWalk();

  std::vector<TSprite*> deadList_;
  // The sought children of the root in their order there, and how many sought sprites
  // lie deeper in the tree.
  std::vector<TSprite*> soughtAtRoot_;
  int soughtElsewhere_ = 0;
  uint64_t nextId_ = 1;
  // Sprites freed while a walk is running are taken out of the tree at once but
  // destroyed only when the walk ends, so no frame of the walk points at freed memory.
  int walkDepth_ = 0;
  std::vector<std::unique_ptr<TSprite>> freedDuringWalk_;
};

template <class T>
SpriteRef<T>::SpriteRef(T* sprite)
    : slot_(sprite ? static_cast<const TSprite*>(sprite)->lifeSlot_ : nullptr) {}

template <class T>
bool SpriteRef<T>::Names(const TSprite* sprite) const {
  return sprite != nullptr && static_cast<const TSprite*>(get()) == sprite;
}

}  // namespace zephyrion

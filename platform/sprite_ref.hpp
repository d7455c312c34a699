// A reference to a sprite that may be freed. It reads as empty once its sprite is gone,
// so it can never match a freed sprite's reused memory and nothing is created under a
// freed parent.
#pragma once

#include <memory>

namespace zephyrion {

class TSprite;

template <class T>
class SpriteRef {
 public:
  SpriteRef() = default;
  SpriteRef(T* sprite);  // NOLINT(google-explicit-constructor): refs are assigned from sprites
  SpriteRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  // The sprite, or nullptr when the reference is empty or its sprite has been freed.
  T* get() const { return slot_ ? static_cast<T*>(*slot_) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // True when this reference names that live sprite.
  bool Names(const TSprite* sprite) const;

  void reset() { slot_.reset(); }

 private:
  std::shared_ptr<TSprite*> slot_;
};

}  // namespace zephyrion

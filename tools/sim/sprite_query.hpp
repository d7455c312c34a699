// Finding the game's objects in the sprite tree, for the tests and the tools that drive
// the game.
#pragma once

#include <vector>

#include "platform/sprite.hpp"

namespace zephyrion {

// Every sprite of class T below root, in tree order.
template <class T>
std::vector<T*> SpritesOf(TSprite& root) {
  std::vector<T*> found;
  auto walk = [&](auto& self, TSprite& s) -> void {
    for (int i = 0; i < s.Count(); ++i) {
      if (auto* t = dynamic_cast<T*>(s.Child(i))) found.push_back(t);
      self(self, *s.Child(i));
    }
  };
  walk(walk, root);
  return found;
}

}  // namespace zephyrion

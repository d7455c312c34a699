/*
 * Looks up the battle's root and throws when the state's reference to it is empty.
 */
#include "final/last_base.hpp"

#include <stdexcept>

namespace zephyrion {

TSprite& LastBaseOf(const GameState& state) {
  TSprite* base = state.LastBase.get();
  if (base == nullptr) throw std::logic_error("the final battle has no LastBase");
  return *base;
}

}  // namespace zephyrion

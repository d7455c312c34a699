// The invisible blocker at the shield's centre. Whatever touches it can no longer hit or
// be hit: player shots are spent on it. It roars in every tick while the shield is up
// and removes itself once the shield is down.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TLast : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{311};
  explicit TLast(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
};

}  // namespace zephyrion

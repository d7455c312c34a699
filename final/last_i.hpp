// The figure of light on the open route. It appears below the dark, fades in over 255
// ticks and then rises a pixel per tick until it reaches the dark. Afterwards it rests at
// the lower right and fades out once anything touches it. Until then the ship must not
// fly into it.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TLastI : public GameObject<TImageSpriteEx> {
 public:
  static constexpr SpriteKind kClassKind{330};
  explicit TLastI(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;

  bool Fading = false;
};

}  // namespace zephyrion

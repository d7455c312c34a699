// The base of every game class: a sprite that can reach the world it lives in, and says
// what the ship and its shot need to know when they touch it.
#pragma once

#include <cstdint>

#include "world/game_world.hpp"

namespace zephyrion {

// What touching an object does to the ship.
enum class ShipContact {
  Lethal,    // the ship explodes
  Harmless,  // nothing (the ship's own shots, the dark core, which ends the game itself)
  Stop,      // the ship cannot fire for a while
  Return,    // the ship's controls are reversed for a while
  Bust,      // the ship moves at double speed for a while
};

class Contact {
 public:
  virtual ~Contact() = default;
  // Points a player shot scores when it destroys this object (objects with Z -1 only).
  virtual int32_t ShotScore() const { return 0; }
  virtual ShipContact ContactWithShip() const { return ShipContact::Lethal; }
};

template <class Base>
class GameObject : public Base, public Contact {
 public:
  using Base::Base;

 protected:
  GameWorld& Game() const { return GameWorld::Of(*this); }
  GameState& State() const { return Game().State; }
  // Tells the look that the player destroyed this object, once: an object already killed
  // in this tick is not told again.
  void TellDestroyed(GameEvents::Cause cause) {
    if (!this->Dead()) Game().Tell(&GameEvents::Destroyed, *this, cause);
  }
};

// What the ship makes of touching `other`: a sprite that is no game object is lethal.
inline ShipContact ContactOf(const TSprite& other) {
  const auto* contact = dynamic_cast<const Contact*>(&other);
  return contact ? contact->ContactWithShip() : ShipContact::Lethal;
}

// Shows image and takes the sprite's size from it (its item width and height).
inline void UseImage(TImageSprite& sprite, const TPictureCollectionItem& image) {
  sprite.Image = &image;
  sprite.Width = image.ItemWidth();
  sprite.Height = image.ItemHeight();
}

// Shows a looping animation: the sprite is one pattern wide and the whole picture tall.
inline void UseLoopingAnimation(TImageSprite& sprite, const TPictureCollectionItem& image,
                                double patternsPerMs) {
  sprite.Image = &image;
  sprite.Width = image.PatternWidth();
  sprite.Height = image.ItemHeight();
  sprite.FrameCount = image.PatternCount();
  sprite.FrameSpeed = patternsPerMs;
  sprite.FrameLoop = true;
}

inline int32_t ShotScoreOf(const TSprite& other) {
  const auto* contact = dynamic_cast<const Contact*>(&other);
  return contact ? contact->ShotScore() : 0;
}

}  // namespace zephyrion

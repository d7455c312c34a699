// What the game tells whoever watches it, as it happens: the enhanced look learns here
// that an enemy burst or a boss was struck, and makes its explosions and sounds of it.
//
// The telling goes one way. A listener reads what it is given (positions, sizes,
// pictures, classes) and keeps what it needs; it never changes a sprite, the game state
// or the form, and never draws from the game's random generator, which is locked while
// it listens (GameWorld::Tell). The game does not know whether anyone listens: this
// class, with its empty handlers, is the listener when nobody does.
//
// Unless a handler says otherwise, it is called inside the tick's move pass, from the
// OnMove or OnCollide that made the event happen, while every sprite it is given is in
// the tree; a sprite that is being destroyed is freed at the end of that pass, so a
// listener that wants to follow it later keeps a SpriteRef.
#pragma once

#include <cstdint>

namespace zephyrion {

class TSprite;

class GameEvents {
 public:
  enum class Cause : uint8_t { Shot, Bomb };

  virtual ~GameEvents() = default;

  // The title has started a game and made its first ship (outside the move pass, while
  // the title screen is drawn).
  virtual void GameStarted(const TSprite& /*ship*/) {}
  // The ship has fired: the new shot, at the gun point.
  virtual void ShipFired(const TSprite& /*shot*/) {}
  // The ship has set off its bomb: in the rest of this move pass the bomb destroys
  // every enemy and bullet it reaches, and each is told as Destroyed by Cause::Bomb.
  virtual void BombSetOff(const TSprite& /*ship*/) {}
  // The ship was hit and has begun to explode.
  virtual void ShipLost(const TSprite& /*ship*/) {}
  // An enemy or a bullet was destroyed by a player shot or by the bomb, in the move pass
  // that kills it (told once, though it may be killed again before it is freed).
  virtual void Destroyed(const TSprite& /*target*/, Cause /*cause*/) {}
  // A player shot has struck a boss, which counts the hit.
  virtual void BossStruck(const TSprite& /*boss*/) {}
  // A boss fight begins: the stage boss has just been made, above the playfield, or the
  // final battle has begun with its dark.
  virtual void FightBegan(const TSprite& /*boss*/) {}
  // A boss has fallen, as its fall begins: a stage boss or one of its phases (the swarm's
  // last cell), a last boss, the dark, a core. A boss the game frees falls in the move
  // pass that kills it; the dark and the cores stay in the picture as they die.
  virtual void BossFell(const TSprite& /*boss*/) {}
  // Ships were won by score as a stage boss fell; lives is the stock now.
  virtual void ExtraLife(int8_t /*lives*/) {}
};

}  // namespace zephyrion

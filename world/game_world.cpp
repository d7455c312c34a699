/*
 * Builds the shared world on the host's devices and reports the ship's size, taken from PlayerRef
 * while it holds a ship and otherwise from the last stored values.
 */
#include "world/game_world.hpp"

#include "platform/host.hpp"
#include "platform/surface.hpp"
#include "world/player.hpp"

namespace zephyrion {

// DXWaveList is built on DXSound, so DXSound must stay declared before it.
GameWorld::GameWorld(Host& host)
    : DXInput1(host),
      DXSound(host),
      DXWaveList(DXSound),
      DXSpriteEngine(*this, host.BackSurface().Width(), host.BackSurface().Height()) {}

GameWorld::~GameWorld() = default;

int32_t GameWorld::ShipWidth() const {
  return PlayerRef ? PlayerRef->Width : lastShipWidth_;
}

int32_t GameWorld::ShipHeight() const {
  return PlayerRef ? PlayerRef->Height : lastShipHeight_;
}

void GameWorld::RememberShipSize(int32_t width, int32_t height) {
  lastShipWidth_ = width;
  lastShipHeight_ = height;
}

}  // namespace zephyrion

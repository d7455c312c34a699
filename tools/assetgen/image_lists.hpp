// The six image lists of the Data folder, item by item in list order. docs/assets.md gives
// the inventory: which object reads which item, and the sizes the game's arithmetic relies on.
#pragma once

#include <string>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::assetgen {

struct ImageListFile {
  std::string fileName;  // inside the Data folder
  std::vector<ImageRecord> items;
};

// Images1.dxg: the ship (item 0), its shot (1), the life icon (2), then by name the ship's
// explosion, the shot's spark and the three hazard effects on the ship.
std::vector<ImageRecord> MakePlayerImages();
// Images2.dxg: the enemies, items 0-11 by index, then the ones found by name.
std::vector<ImageRecord> MakeEnemyImages();
// Images3.dxg: the stage bosses, items 0-7 by index, then the sixth boss and the boss bullets
// by name.
std::vector<ImageRecord> MakeBossImages();
// tr.dxg: the blocker (item 0) and the fifteen pictures of the final shield.
std::vector<ImageRecord> MakeShieldImages();
// ImagesLast.dxg: the final battle, all by name.
std::vector<ImageRecord> MakeFinalImages();
// ImagesSys.dxg: the title, game-over and clear screens.
std::vector<ImageRecord> MakeScreenImages();

// All six in the order the game loads them.
std::vector<ImageListFile> MakeImageLists();

}  // namespace zephyrion::assetgen

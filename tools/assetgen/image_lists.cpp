/*
 * Calls the six makers in turn and pairs each result with its file name, so one returned vector
 * feeds both the image writer and the contact sheet.
 */
#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {

std::vector<ImageListFile> MakeImageLists() {
  std::vector<ImageListFile> lists;
  lists.push_back({"Images1.dxg", MakePlayerImages()});
  lists.push_back({"Images2.dxg", MakeEnemyImages()});
  lists.push_back({"Images3.dxg", MakeBossImages()});
  lists.push_back({"tr.dxg", MakeShieldImages()});
  lists.push_back({"ImagesLast.dxg", MakeFinalImages()});
  lists.push_back({"ImagesSys.dxg", MakeScreenImages()});
  return lists;
}

}  // namespace zephyrion::assetgen

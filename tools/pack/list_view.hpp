// The `list` command's two outputs: a table for people and JSON for scripts.
#pragma once

#include <ostream>

#include "tools/pack/asset_list.hpp"

namespace zephyrion::pack {

void PrintTable(const AssetList& list, std::ostream& out);
void PrintJson(const AssetList& list, std::ostream& out);

}  // namespace zephyrion::pack

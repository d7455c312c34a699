// The first four bytes of each asset container, for tools that tell the kinds apart.
#pragma once

#include <string_view>

namespace zephyrion {

inline constexpr std::string_view kImageListMagic = "ZDXG";
inline constexpr std::string_view kSoundListMagic = "ZDXW";

}  // namespace zephyrion

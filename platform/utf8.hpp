#pragma once

#include <string>
#include <string_view>

namespace zephyrion {

// Code points of a UTF-8 text; a malformed sequence gives U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

// Lower-case for ASCII letters only: names of images and sounds are matched without
// regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zephyrion

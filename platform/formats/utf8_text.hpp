// UTF-8 text that comes from outside (item names, paths, a recording's build name): strict
// decoding, and a form that is safe to print on a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zephyrion {

// Decodes the UTF-8 sequence at text[pos], advancing pos past it. Returns -1, leaving pos,
// for a malformed sequence (overlong forms, surrogates and values above U+10FFFF included).
int32_t DecodeCodePoint(std::string_view text, size_t& pos);

// C0 and C1 control characters (U+0000-U+001F, U+007F-U+009F).
bool IsControlCharacter(int32_t codePoint);

// The text with everything that could change what a terminal shows escaped: control
// characters (\x1b), the bidirectional and line controls (\u202e) and bytes that are not
// UTF-8 (\xff). Other characters, Japanese ones included, stay as they are.
std::string Printable(std::string_view text);

}  // namespace zephyrion

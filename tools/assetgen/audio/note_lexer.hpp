// Splits a note file into statements of tokens (the notation is described in
// docs/music-notation.md).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zephyrion::assetgen {

// A mistake in a note file; the message names the file and the line.
class NoteFileError : public std::runtime_error {
 public:
  NoteFileError(std::string_view file, int line, std::string_view message);
};

struct NoteToken {
  std::string text;
  int line = 0;
};

// One statement: a line of the file together with the lines after it that continue it
// (those whose first character other than a blank is a bar line "|").
struct NoteStatement {
  std::vector<NoteToken> tokens;
  int line = 0;
};

// A "#" at the start of a word starts a comment (elsewhere it is a sharp). Blanks separate tokens;
// "(", "[" and "|" are tokens of their own, and ")" or "]" starts a token that runs to the next
// blank, so that a repeat count or a chord's length sticks to it: ")x4", "]/8".
std::vector<NoteStatement> LexNotes(std::string_view text, std::string_view file);

}  // namespace zephyrion::assetgen

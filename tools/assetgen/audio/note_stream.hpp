// Turns the tokens that one part plays in one section into notes.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/audio/note_lexer.hpp"
#include "tools/assetgen/audio/song.hpp"

namespace zephyrion::assetgen {

using PhraseTable = std::map<std::string, std::vector<NoteToken>, std::less<>>;

struct StreamContext {
  std::string_view file;
  const PhraseTable& phrases;
  const Part& part;
  int64_t barTicks = 0;
};

struct PartStream {
  std::vector<Note> notes;  // from the start of the section; `part` is left 0
  int64_t lengthTicks = 0;
};

PartStream CompileStream(std::span<const NoteToken> tokens, const StreamContext& context);

}  // namespace zephyrion::assetgen

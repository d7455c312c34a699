// Reads a note file (docs/music-notation.md) into a song.
#pragma once

#include <filesystem>
#include <string_view>

#include "tools/assetgen/audio/note_lexer.hpp"
#include "tools/assetgen/audio/song.hpp"

namespace zephyrion::assetgen {

// Throws NoteFileError naming the file and line of the first mistake.
Song ParseNoteFile(std::string_view text, std::string_view file);
Song LoadNoteFile(const std::filesystem::path& path);

}  // namespace zephyrion::assetgen

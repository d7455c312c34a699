// The window keeps fontconfig's answer between runs: before it answers, fontconfig reads
// dozens of configuration files (about 6 ms at every start). The answer is kept with the
// state of everything it rests on — fontconfig's configuration files and their folders, the
// folders it looks for fonts in, the user's own fontconfig settings, the font file and the
// environment variables fontconfig reads — and holds only while every one of them is as it
// was: a font installed or removed, a setting changed, or a file that is cut, garbled or
// made up sends the game back to fontconfig.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyrion {

// A font for the game's texts: its family (for messages) and where FreeType opens it.
struct FontChoice {
  std::string family, file;
  int index = 0;
};

// The kept answer: the choice and the state of each path it rests on (the font file among
// them). Nothing when a path or the family cannot be written down on one line.
std::optional<std::string> DescribeFontChoice(const FontChoice& choice,
                                              const std::vector<std::string>& paths);

// The choice that the text describes, when it is well formed, names the font file among
// its paths, and every path and variable is as it was when the text was written.
std::optional<FontChoice> CachedFontChoice(std::string_view text);

// The kept answer in a file: read (at most 64 KiB from a regular file, never through a
// symbolic link; anything wrong with it reads as nothing) and written (the folder created
// when missing, a link in the file's place replaced by the file itself; a failure only costs
// the next start its speed, so nothing is said).
std::optional<FontChoice> ReadFontCache(const std::filesystem::path& file);
void WriteFontCache(const std::filesystem::path& file, const FontChoice& choice,
                    const std::vector<std::string>& paths);

}  // namespace zephyrion

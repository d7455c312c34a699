#include "platform/font_cache.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <span>
#include <system_error>

#include "platform/formats/file_io.hpp"

namespace zephyrion {
namespace {

constexpr std::string_view kHeader = "zephyrion font cache 1\n";
constexpr uint64_t kMaxCacheBytes = 64 * 1024;

// What fontconfig reads from the environment: where its configuration lies, the home and
// XDG folders its user settings and font folders are found under, and the locale.
constexpr std::array<const char*, 10> kVariables = {"FONTCONFIG_FILE",    "FONTCONFIG_PATH",
                                                    "FONTCONFIG_SYSROOT", "HOME",
                                                    "XDG_CONFIG_HOME",    "XDG_DATA_HOME",
                                                    "XDG_CACHE_HOME",     "LC_ALL",
                                                    "LC_CTYPE",           "LANG"};

bool OneLine(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

std::string EnvironmentLines() {
  std::string lines;
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    lines += std::string("env ") + name;
    if (value) lines += std::string("=") + value;
    lines += '\n';
  }
  return lines;
}

// "path STATE PATH": the device, inode, size and modification time of what the path names
// (a folder's time moves whenever an entry is added, removed or renamed in it), or
// "absent".
std::string PathLine(const std::string& path) {
  struct stat info {};
  std::string state = "absent";
  if (::stat(path.c_str(), &info) == 0) {
    state = std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
            std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
            std::to_string(info.st_mtim.tv_nsec);
  }
  return "path " + state + ' ' + path;
}

// Splits off the text's next line (without its line break); false when none is left.
bool NextLine(std::string_view& text, std::string_view& line) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return false;
  line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return true;
}

}  // namespace

std::optional<std::string> DescribeFontChoice(const FontChoice& choice,
                                              const std::vector<std::string>& paths) {
  if (!OneLine(choice.family) || !OneLine(choice.file) || choice.file[0] != '/') return {};
  std::string text = std::string(kHeader) + EnvironmentLines() + "family " + choice.family +
                     "\nfont " + std::to_string(choice.index) + ' ' + choice.file + '\n';
  for (const std::string& path : paths) {
    if (!OneLine(path) || path[0] != '/') return {};
    text += PathLine(path) + '\n';
  }
  if (std::find(paths.begin(), paths.end(), choice.file) == paths.end()) {
    text += PathLine(choice.file) + '\n';
  }
  return text + "end\n";  // a file cut at a line break lacks it
}

std::optional<FontChoice> CachedFontChoice(std::string_view text) {
  if (!text.starts_with(kHeader)) return {};
  text.remove_prefix(kHeader.size());
  const std::string environment = EnvironmentLines();
  if (!text.starts_with(environment)) return {};
  text.remove_prefix(environment.size());
  FontChoice choice;
  std::string_view line;
  if (!NextLine(text, line) || !line.starts_with("family ")) return {};
  choice.family = line.substr(7);
  if (!NextLine(text, line) || !line.starts_with("font ")) return {};
  line.remove_prefix(5);
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), choice.index);
  if (error != std::errc() || end == line.data() + line.size() || *end != ' ' || choice.index < 0)
    return {};
  choice.file = std::string(end + 1, line.data() + line.size());
  if (!OneLine(choice.family) || !OneLine(choice.file) || choice.file[0] != '/') return {};
  bool fileSeen = false;
  while (NextLine(text, line) && line != "end") {
    // "path STATE PATH", with the state as the path is now.
    const size_t pathAt = line.find(' ', 5);
    if (!line.starts_with("path ") || pathAt == std::string_view::npos) return {};
    const std::string path(line.substr(pathAt + 1));
    if (path.empty() || path[0] != '/' || PathLine(path) != line) return {};
    fileSeen = fileSeen || path == choice.file;
  }
  if (line != "end" || !text.empty() || !fileSeen) return {};
  return choice;
}

std::optional<FontChoice> ReadFontCache(const std::filesystem::path& file) {
  try {
    // The cache is the game's own: a link in its place is no answer of ours.
    const std::vector<uint8_t> bytes = ReadFileBytes(file, Links::kRefuse, kMaxCacheBytes);
    return CachedFontChoice(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    return {};  // missing, unreadable, too big, or no regular file
  }
}

void WriteFontCache(const std::filesystem::path& file, const FontChoice& choice,
                    const std::vector<std::string>& paths) {
  const std::optional<std::string> text = DescribeFontChoice(choice, paths);
  if (!text) return;
  try {
    std::error_code error;
    // The XDG base directory rules ask for 0700 on a folder the program creates.
    if (!std::filesystem::is_directory(file.parent_path(), error) &&
        std::filesystem::create_directories(file.parent_path(), error)) {
      std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, error);
    }
    // A link in the cache's place is replaced, never written through.
    WriteFileBytes(file, std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()),
                   Links::kRefuse);
  } catch (const std::exception&) {
    // The next start asks fontconfig again.
  }
}

}  // namespace zephyrion

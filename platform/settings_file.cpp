#include "platform/settings_file.hpp"

#include <strings.h>

#include <optional>

namespace zephyrion {
namespace {

struct Line {
  std::string_view text;  // without its line break
  std::string_view end;   // "\n", "\r\n", or nothing for a last line without one
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const size_t at = text.find('\n');
    if (at == std::string_view::npos) {
      lines.push_back({text, ""});
      break;
    }
    const bool crlf = at > 0 && text[at - 1] == '\r';
    lines.push_back({text.substr(0, crlf ? at - 1 : at), crlf ? "\r\n" : "\n"});
    text.remove_prefix(at + 1);
  }
  return lines;
}

// Where the line's value begins, when it is a `key = value` line of that key.
std::optional<size_t> ValueOf(std::string_view line, std::string_view key) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#' || line[first] == ';') return {};
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view name = line.substr(first, equals - first);
  name = name.substr(0, name.find_last_not_of(" \t") + 1);
  if (name.size() != key.size() || strncasecmp(name.data(), key.data(), key.size()) != 0) return {};
  const size_t value = line.find_first_not_of(" \t", equals + 1);
  return value == std::string_view::npos ? line.size() : value;
}

}  // namespace

std::string SettingsWithValues(std::string_view text, const SettingValues& values) {
  // An editor's byte order mark stays before the first line.
  const bool marked = text.starts_with("\xEF\xBB\xBF");
  if (marked) text.remove_prefix(3);
  const std::vector<Line> lines = LinesOf(text);
  // New lines end as the file's first line does.
  const std::string lineEnd = !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";
  std::vector<std::optional<std::string>> rewritten(lines.size());
  std::string added;
  for (const auto& [key, value] : values) {
    size_t i = lines.size();
    std::optional<size_t> at;
    while (i-- > 0 && !(at = ValueOf(lines[i].text, key))) {
    }
    if (at) {
      rewritten[i] = std::string(lines[i].text.substr(0, *at)) + value;
    } else {
      added += key + " = " + value + lineEnd;
    }
  }
  std::string out = marked ? "\xEF\xBB\xBF" : "";
  for (size_t i = 0; i < lines.size(); ++i) {
    out += rewritten[i].value_or(std::string(lines[i].text));
    // A last line without its break gets one when lines are added after it.
    out += lines[i].end.empty() && !added.empty() ? lineEnd : std::string(lines[i].end);
  }
  return out + added;
}

}  // namespace zephyrion

/*
 * Cuts the text of a note file into lines, drops their comments and splits the rest into tokens
 * that carry their line number. LexNotes then joins lines that begin with a bar line to the
 * statement before them. No token or statement it returns is empty, and the parser and the stream
 * compiler rely on that when they read a first token or a first character.
 */
#include "tools/assetgen/audio/note_lexer.hpp"

namespace zephyrion::assetgen {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool StandsAlone(char c) {
  return c == '(' || c == '[' || c == '|';
}

bool EndsToken(char c) {
  return IsBlank(c) || StandsAlone(c) || c == ')' || c == ']';
}

// A comment's "#" begins a word; inside one it is a sharp ("f#4").
std::string_view WithoutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

void AppendTokens(std::string_view line, int lineNumber, std::vector<NoteToken>& out) {
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // Takes at least one character, so the loop moves on even at ")" or "]": "(c4 d4)x4" becomes
    // "(", "c4", "d4" and ")x4".
    size_t end = i + 1;
    if (!StandsAlone(line[i])) {
      while (end < line.size() && !EndsToken(line[end]))
        ++end;
    }
    out.push_back({std::string(line.substr(i, end - i)), lineNumber});
    i = end;
  }
}

}  // namespace

NoteFileError::NoteFileError(std::string_view file, int line, std::string_view message)
    : std::runtime_error(std::string(file) + ":" + std::to_string(line) + ": " +
                         std::string(message)) {}

std::vector<NoteStatement> LexNotes(std::string_view text, std::string_view file) {
  std::vector<NoteStatement> statements;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = WithoutComment(text.substr(start, end - start));
    ++lineNumber;
    start = end + 1;

    std::vector<NoteToken> tokens;
    AppendTokens(line, lineNumber, tokens);
    if (tokens.empty()) continue;
    // Empty and comment lines were skipped above, so they may stand between a statement and its
    // continuation. The "|" stays in as a token for the bar check.
    if (tokens.front().text == "|") {
      if (statements.empty()) throw NoteFileError(file, lineNumber, "a bar line continues nothing");
      auto& previous = statements.back().tokens;
      previous.insert(previous.end(), tokens.begin(), tokens.end());
    } else {
      statements.push_back({std::move(tokens), lineNumber});
    }
  }
  return statements;
}

}  // namespace zephyrion::assetgen

// The best score ever played on this account: read once at start, written whenever a
// game beats it. A missing, empty, cut or garbled file counts as no score; a failure to
// read or write is said once on stderr, and the game plays on either way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zephyrion {

class Storage;

// The file holds the score in decimal and a line break: "12345\n".
std::string FormatHighScore(int32_t score);
// The score, or what is wrong with the text (it is empty, cut short or no score).
struct ParsedHighScore {
  std::optional<int32_t> score;
  std::string problem;
};
ParsedHighScore ParseHighScore(std::string_view text);

class StoredHighScore {
 public:
  // Without a storage nothing is read or written.
  explicit StoredHighScore(Storage* storage) : storage_(storage) {}

  // The stored score; 0 when there is none that can be used.
  int32_t Read();
  // Stores the score when it beats the stored one, read again under the scores' lock first:
  // another copy of the game may have stored a better one since, or be storing one now.
  void Offer(int32_t score);

 private:
  std::optional<std::string> ReadText(bool report);
  static void Say(const std::string& text);

  Storage* storage_;
  bool writeFailed_ = false;  // said once; later failures are not repeated
  bool refused_ = false;      // the file is the player's: it is never written
};

}  // namespace zephyrion

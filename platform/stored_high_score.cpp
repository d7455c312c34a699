#include "platform/stored_high_score.hpp"

#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/formats/utf8_text.hpp"
#include "platform/storage.hpp"

namespace zephyrion {

std::string FormatHighScore(int32_t score) {
  return std::to_string(score) + "\n";
}

ParsedHighScore ParseHighScore(std::string_view text) {
  if (text.empty()) return {std::nullopt, "it is empty"};
  // Every write ends the file with its line break: a file without one was cut short. An
  // editor on another system may have ended it with "\r\n".
  if (text.back() != '\n') return {std::nullopt, "it is cut short"};
  std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.ends_with('\r')) digits.remove_suffix(1);
  int32_t score = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), score);
  if (digits.empty() || digits[0] == '-' || error != std::errc() ||
      end != digits.data() + digits.size()) {
    return {std::nullopt, "it holds no score"};
  }
  return {score, {}};
}

std::optional<std::string> StoredHighScore::ReadText(bool report) {
  if (storage_ == nullptr) return std::nullopt;
  try {
    return storage_->Read(StoredItem::HighScore);
  } catch (const std::exception& e) {
    if (report) Say("ignoring the stored high score: " + std::string(e.what()));
    return std::nullopt;
  }
}

int32_t StoredHighScore::Read() {
  const std::optional<std::string> text = ReadText(true);
  if (!text) return 0;
  const ParsedHighScore parsed = ParseHighScore(*text);
  if (!parsed.score) {
    Say("ignoring the high score in " + storage_->Describe(StoredItem::HighScore) + ": " +
        parsed.problem);
  }
  return parsed.score.value_or(0);
}

void StoredHighScore::Offer(int32_t score) {
  if (storage_ == nullptr || refused_) return;
  try {
    // No other copy of the game may store its score between this read and the write.
    const std::unique_ptr<StorageLock> lock = storage_->LockScores();
    const std::optional<std::string> text = storage_->Read(StoredItem::HighScore);
    const ParsedHighScore stored = text ? ParseHighScore(*text) : ParsedHighScore{};
    if (score <= stored.score.value_or(0)) return;
    // A link is followed only to a file that is plainly the high score: one that holds a
    // score, or nothing yet. Anything else is the player's, and stays as it is.
    if (!stored.score && text && !text->empty() && storage_->IsLink(StoredItem::HighScore)) {
      refused_ = true;
      Say("the high score is not saved: " + storage_->Describe(StoredItem::HighScore) +
          " is a symbolic link to a file that holds no score, which is left alone");
      return;
    }
    storage_->Write(StoredItem::HighScore, FormatHighScore(score));
  } catch (const std::exception& e) {
    if (writeFailed_) return;
    writeFailed_ = true;
    Say("the high score cannot be saved (" + std::string(e.what()) + "); the game goes on");
  }
}

void StoredHighScore::Say(const std::string& text) {
  std::cerr << "zephyrion: " << Printable(text) << '\n';
}

}  // namespace zephyrion

#include "platform/stored_high_score.hpp"

#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/storage.hpp"

namespace zephyrion {

std::string FormatHighScore(int32_t score) {
  return std::to_string(score) + "\n";
}

ParsedHighScore ParseHighScore(std::string_view text) {
  if (text.empty()) return {std::nullopt, "it is empty"};
  // Every write ends the file with its line break: a file without one was cut short.
  if (text.back() != '\n') return {std::nullopt, "it is cut short"};
  const std::string_view digits = text.substr(0, text.size() - 1);
  int32_t score = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), score);
  if (digits.empty() || digits[0] == '-' || error != std::errc() ||
      end != digits.data() + digits.size()) {
    return {std::nullopt, "it holds no score"};
  }
  return {score, {}};
}

std::optional<int32_t> StoredHighScore::ReadQuietly(bool report) {
  if (storage_ == nullptr) return std::nullopt;
  try {
    const std::optional<std::string> text = storage_->Read(StoredItem::HighScore);
    if (!text) return std::nullopt;
    const ParsedHighScore parsed = ParseHighScore(*text);
    if (!parsed.score && report) {
      std::cerr << "zephyrion: ignoring the high score in "
                << storage_->Describe(StoredItem::HighScore) << ": " << parsed.problem << '\n';
    }
    return parsed.score;
  } catch (const std::exception& e) {
    if (report) std::cerr << "zephyrion: ignoring the stored high score: " << e.what() << '\n';
    return std::nullopt;
  }
}

int32_t StoredHighScore::Read() {
  return ReadQuietly(true).value_or(0);
}

void StoredHighScore::Offer(int32_t score) {
  if (storage_ == nullptr || score <= ReadQuietly(false).value_or(0)) return;
  try {
    storage_->Write(StoredItem::HighScore, FormatHighScore(score));
  } catch (const std::exception& e) {
    if (writeFailed_) return;
    writeFailed_ = true;
    std::cerr << "zephyrion: the high score cannot be saved (" << e.what()
              << "); the game goes on\n";
  }
}

}  // namespace zephyrion

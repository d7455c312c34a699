/*
 * Turns the score table from text to entries and back, and keeps it in a Storage. ParseScores
 * sorts and cuts what it reads, which gives WithEntry the best-first order its search relies on.
 * StoredScores::Offer reads, inserts and writes under one lock, while Read takes none. Both report
 * a failing storage on stderr instead of letting the exception reach the game.
 */
#include "platform/score_table.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/formats/utf8_text.hpp"
#include "platform/storage.hpp"

namespace zephyrion {
namespace {

// Empty fields are kept, so the count tells a malformed line: "a\t\tb" gives three. The views
// point into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// from_chars stops at the first character it cannot use, so the end is checked too: "12x" fails,
// as do "-1", "+1" and anything above 2147483647.
bool Whole(std::string_view text, int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// A field holds no tab or line break, and nothing a terminal would act on.
bool Plain(std::string_view text) {
  // Without the cast, a signed char would make the bytes of UTF-8 letters negative, and they would
  // count as control characters.
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

}  // namespace

ParsedScores ParseScores(std::string_view text) {
  ParsedScores parsed;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines are skipped, so a problem names the line as a text editor numbers
    // it.
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::string_view> f = Fields(line);
    ScoreEntry e;
    const bool whole = f.size() == 5 && Whole(f[0], e.score) && Whole(f[3], e.shipsLost) &&
                       Plain(f[1]) && Plain(f[2]) && Plain(f[4]);
    if (!whole) {
      parsed.problems.push_back("line " + std::to_string(number) + " is no entry of the table");
      continue;
    }
    e.date = f[1];
    e.reached = f[2];
    e.replay = f[4];
    parsed.entries.push_back(std::move(e));
  }
  // Stable, so equal scores keep their order in the file, where WithEntry put the older one first.
  std::stable_sort(parsed.entries.begin(), parsed.entries.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  if (parsed.entries.size() > kScoreTableSize) parsed.entries.resize(kScoreTableSize);
  return parsed;
}

// The fields go out as they are: ParseScores takes a line back only if its texts are not empty and
// hold no tab or other control character.
std::string FormatScores(const std::vector<ScoreEntry>& entries) {
  std::string text;
  for (const ScoreEntry& e : entries) {
    text += std::to_string(e.score) + '\t' + e.date + '\t' + e.reached + '\t' +
            std::to_string(e.shipsLost) + '\t' + e.replay + '\n';
  }
  return text;
}

std::vector<ScoreEntry> WithEntry(std::vector<ScoreEntry> table, const ScoreEntry& entry,
                                  bool& entered) {
  // The first strictly lower score marks the place: in 300, 200, 200, 100 a new 200 gets index 3,
  // behind its equals.
  const auto at = std::find_if(table.begin(), table.end(),
                               [&](const ScoreEntry& e) { return e.score < entry.score; });
  const auto index = static_cast<size_t>(at - table.begin());
  // In a full table without a lower score the index is 10 and the entry stays out; at 9 or less it
  // goes in and the former tenth is cut.
  entered = index < kScoreTableSize;
  if (entered) table.insert(at, entry);
  if (table.size() > kScoreTableSize) table.resize(kScoreTableSize);
  return table;
}

std::vector<ScoreEntry> StoredScores::Read() {
  if (storage_ == nullptr) return {};
  try {
    const std::optional<std::string> text = storage_->Read(StoredItem::Scores);
    return text ? ParseScores(*text).entries : std::vector<ScoreEntry>{};
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the score table is not read (" << Printable(e.what()) << ")\n";
    return {};
  }
}

bool StoredScores::Offer(const ScoreEntry& entry) {
  if (storage_ == nullptr) return false;
  try {
    // No other copy of the game may change the table between this read and the write.
    const std::unique_ptr<StorageLock> lock = storage_->LockScores();
    const std::optional<std::string> text = storage_->Read(StoredItem::Scores);
    std::vector<ScoreEntry> stored = text ? ParseScores(*text).entries : std::vector<ScoreEntry>{};
    // A link is followed only to a file that is plainly the table, as for the high score:
    // one that holds a game, or nothing yet. Anything else is the player's.
    if (stored.empty() && text && !text->empty() && storage_->IsLink(StoredItem::Scores)) {
      // Caught below like a storage failure: nothing is written and Offer returns false.
      throw std::runtime_error(storage_->Describe(StoredItem::Scores) +
                               " is a symbolic link to a file that holds no table, which is "
                               "left alone");
    }
    bool entered = false;
    const std::vector<ScoreEntry> table = WithEntry(std::move(stored), entry, entered);
    // A game that misses the table leaves the file untouched.
    if (entered) storage_->Write(StoredItem::Scores, FormatScores(table));
    return entered;
  } catch (const std::exception& e) {
    // The flag silences only the message; later games still try to save.
    if (!failed_) {
      failed_ = true;
      std::cerr << "zephyrion: the score table cannot be saved (" << Printable(e.what())
                << "); the game goes on\n";
    }
    return false;
  }
}

}  // namespace zephyrion

/*
 * Lists the best games and the kept replays in one column of rows, and lets one be watched or
 * deleted. Read builds all the rows from the score table and the shelf, Handle moves through them,
 * and Draw shows a window of kRowsShown rows starting at first_. A row's replay name decides what
 * can be done with it: where it is empty, Z and Del have no effect. Watch hands over to a
 * ReplayPanel, which can build this list anew on the way back.
 */
#include "app/screens/replays_panel.hpp"

#include <algorithm>

#include "app/replay_player.hpp"
#include "app/screens/panel_frame.hpp"
#include "app/screens/replay_panel.hpp"
#include "app/texts.hpp"
#include "platform/host.hpp"
#include "platform/surface.hpp"

namespace zephyrion {
namespace {

constexpr Rect kBox{12, 16, 380, 462};
constexpr int32_t kFirstRow = 58;
// Seventeen rows of 19 pixels from 58 end at 381, clear of the message line at 418.
constexpr size_t kRowsShown = 17;

// "01-04 01:20" of a kept replay's name ("2027-01-04_01-20-33…").
std::string DateOf(const std::string& name) {
  // The minutes end at the 16th character. A shorter name is shown whole, as substr throws when it
  // starts past the end.
  if (name.size() < 16) return name;
  return name.substr(5, 5) + ' ' + name.substr(11, 2) + ':' + name.substr(14, 2);
}

}  // namespace

ReplaysPanel::ReplaysPanel(Host& window, ReplayShelf shelf, Storage& scores, FormOptions shown)
    : window_(window), shelf_(std::move(shelf)), scores_(scores), shown_(std::move(shown)) {
  Read();
}

// Each heading is followed by at least one ordinary row, if only to say there are no games. So
// rows_ is never empty and never ends in a heading, which Handle and the choice made below depend
// on.
void ReplaysPanel::Read() {
  const Language l = shown_.language;
  rows_.clear();
  rows_.push_back({std::string(TextIn(l, texts::kBestGames)), {}, true});
  const std::vector<ScoreEntry> table = StoredScores(&scores_).Read();
  for (size_t i = 0; i < table.size(); ++i) {
    const ScoreEntry& e = table[i];
    rows_.push_back({std::to_string(i + 1) + ".  " + std::to_string(e.score) + "   " +
                         ReachedText(l, e.reached) + "   " + e.date.substr(5),
                     e.replay});
  }
  if (table.empty()) rows_.push_back({std::string(TextIn(l, texts::kNoGames)), {}});
  rows_.push_back({std::string(TextIn(l, texts::kKeptGames)), {}, true});
  std::vector<ShelvedReplay> kept;
  try {
    kept = shelf_.List();
  } catch (const std::exception& e) {
    rows_.push_back({std::string(TextIn(l, texts::kUnreadable)) + ": " + e.what(), {}});
  }
  for (const ShelvedReplay& file : kept) {
    std::string row = DateOf(file.name) + "   ";
    // Each file has its own try, so a damaged one costs only its own row. That row gets no replay
    // name and cannot be chosen for watching or deleting.
    try {
      const Replay replay = ReadReplay(shelf_.PathOf(file.name));
      std::optional<GameSummary> game;
      for (ReplayRecords r(replay.records); !r.AtEnd(); r.Advance()) {
        // Reads through to the end, so the last game ended in the recording is the one described.
        if (r.Current().kind == ReplayEvent::Kind::GameEnded) game = r.Current().game;
      }
      if (game) {
        row += std::to_string(game->score) + "   " + ReachedText(l, ReachedName(*game)) + "   " +
               PanelClock(replay.ticks - game->firstTick);
        if (game->practice) row += "   " + std::string(TextIn(l, texts::kPractice));
      } else {
        row += std::string(TextIn(l, texts::kUnfinished)) + "   " + PanelClock(replay.ticks);
      }
    } catch (const std::exception& e) {
      rows_.push_back({row + std::string(TextIn(l, texts::kUnreadable)) + ": " + e.what(), {}});
      continue;
    }
    rows_.push_back({row, file.name});
  }
  if (kept.empty()) rows_.push_back({std::string(TextIn(l, texts::kNoGames)), {}});
  // After a deletion the choice may lie past the end, so it is pulled back to the last row. From a
  // heading it moves down to the row below; on first opening that is from 0 to 1.
  chosen_ = std::min(chosen_, rows_.size() - 1);
  while (chosen_ < rows_.size() && rows_[chosen_].heading)
    ++chosen_;
}

void ReplaysPanel::Watch(const std::string& replay) {
  std::unique_ptr<ReplayPlayer> player;
  try {
    player = std::make_unique<ReplayPlayer>(ReadReplay(shelf_.PathOf(replay)), shown_, window_);
  } catch (const std::exception&) {
    said_ = TextIn(shown_.language, texts::kReplayGone);
    return;
  }
  // The function may run after this panel is gone, so it captures no this: the shelf and options
  // are copied, while the window and scores are references that must outlive it.
  Host& window = window_;
  ReplayShelf shelf = shelf_;
  Storage& scores = scores_;
  FormOptions shown = shown_;
  window_.OpenPanel(std::make_unique<ReplayPanel>(
      std::move(player), window_, shown_.language, [&window, shelf, &scores, shown] {
        return std::make_unique<ReplaysPanel>(window, shelf, scores, shown);
      }));
}

void ReplaysPanel::Delete(const std::string& replay) {
  try {
    shelf_.Remove(replay);
  } catch (const std::exception& e) {
    said_ = e.what();
  }
  // Read clears rows_, and Handle passes a name that lives in one of them, so replay must not be
  // used after this call.
  Read();
}

bool ReplaysPanel::Handle(const PanelInput& input) {
  const Row& row = rows_[chosen_];
  // Whatever key comes next answers the question. Anything but Z means no, and Esc here only
  // cancels, leaving the panel open.
  if (asking_) {
    asking_ = false;
    if (input.key == PanelKey::Confirm) Delete(row.replay);
    return true;
  }
  said_.clear();
  switch (input.key) {
    case PanelKey::Up:
    case PanelKey::Down: {
      const int step = input.key == PanelKey::Up ? -1 : 1;
      size_t next = chosen_;
      do {
        // Adding the size first keeps a step up from 0 in range: with 20 rows, (0 + 20 - 1) % 20
        // is 19. The loop then carries on past headings.
        next = (next + rows_.size() + step) % rows_.size();
      } while (rows_[next].heading && next != chosen_);
      chosen_ = next;
      if (chosen_ < first_) first_ = chosen_;
      // Scrolls just far enough to make the choice the bottom row: choosing row 17 with first_ at
      // 0 sets first_ to 1.
      if (chosen_ >= first_ + kRowsShown) first_ = chosen_ + 1 - kRowsShown;
      return true;
    }
    case PanelKey::Confirm:
      if (!row.replay.empty()) Watch(row.replay);
      return true;
    case PanelKey::Remove:
      asking_ = !row.replay.empty();
      return true;
    case PanelKey::Back:
      return false;
    default:
      return true;
  }
}

void ReplaysPanel::Draw(Surface& surface) {
  const Language l = shown_.language;
  PanelFrame frame(surface, window_.Text(), kBox, TextIn(l, texts::kReplays));
  int32_t y = kFirstRow;
  for (size_t i = first_; i < std::min(rows_.size(), first_ + kRowsShown); ++i) {
    if (rows_[i].heading) {
      frame.Line(y, rows_[i].text, PanelFrame::kHelpColour);
    } else {
      frame.Row(y, rows_[i].text, "", i == chosen_);
    }
    y += PanelFrame::kRowHeight;
  }
  const int32_t foot = kBox.Bottom - 44;
  if (asking_) {
    frame.Line(foot, TextIn(l, texts::kDeleteAsk), PanelFrame::kWarningColour);
  } else if (!said_.empty()) {
    frame.Line(foot, said_, PanelFrame::kWarningColour);
  }
  frame.Line(kBox.Bottom - 25, TextIn(l, texts::kReplaysHelp), PanelFrame::kHelpColour);
}

}  // namespace zephyrion

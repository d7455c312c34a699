/*
 * Sets up a practice game, starts it and offers another at its end. PracticePanel edits its own
 * PracticeStart and hands it to the form. PracticeWatch, an observer of the form, keeps the start
 * it is told of, follows the fight tick by tick and opens a PracticeEndPanel with that same start.
 * In both panels, Handle returns false once the panel is finished with.
 */
#include "app/screens/practice_panel.hpp"

#include <algorithm>

#include "app/screens/panel_frame.hpp"
#include "app/texts.hpp"
#include "platform/host.hpp"

namespace zephyrion {
namespace {

constexpr Rect kBox{16, 120, 376, 340};
constexpr Rect kEndBox{60, 262, 332, 350};  // under the end screens' texts
constexpr int kRows = 4;

// A stage boss shows its enum value in place of "{}". The text must contain that mark in each
// language, since replace throws when find comes back with npos.
std::string TargetText(Language l, PracticeTarget target) {
  switch (target) {
    case PracticeTarget::FinalOpen:
      return std::string(TextIn(l, texts::kFinalOpen));
    case PracticeTarget::FinalShield:
      return std::string(TextIn(l, texts::kFinalShield));
    default: {
      std::string line(TextIn(l, texts::kBossNumber));
      return line.replace(line.find("{}"), 2, std::to_string(static_cast<int>(target)));
    }
  }
}

}  // namespace

PracticePanel::PracticePanel(Host& window, TForm1& form, PracticeStart start)
    : window_(window), form_(form), start_(start) {}

bool PracticePanel::Handle(const PanelInput& input) {
  const int step = input.key == PanelKey::Left ? -1 : input.key == PanelKey::Right ? 1 : 0;
  switch (input.key) {
    case PanelKey::Up:
    case PanelKey::Down:
      // Moving up is three steps forward round the four rows: from row 0, (0 + 3) % 4 gives row 3.
      chosen_ = (chosen_ + (input.key == PanelKey::Up ? kRows - 1 : 1)) % kRows;
      return true;
    case PanelKey::Left:
    case PanelKey::Right:
      if (chosen_ == 0) {
        const int targets = static_cast<int>(PracticeTarget::FinalShield);
        // Targets count from 1 to FinalShield and wrap at both ends. Adding the count before %
        // keeps a left step from going negative: from target 1, (1 - 1 - 1 + targets) % targets +
        // 1 is the last one.
        start_.target = static_cast<PracticeTarget>(
            (static_cast<int>(start_.target) - 1 + step + targets) % targets + 1);
      } else if (chosen_ == 1) {
        // The ships stop at 1 and 5 instead of wrapping.
        start_.ships = static_cast<uint8_t>(std::clamp(start_.ships + step, 1, 5));
      } else if (chosen_ == 2) {
        start_.bomb = !start_.bomb;
      }
      return true;
    case PanelKey::Confirm:
      if (chosen_ == 2) {
        start_.bomb = !start_.bomb;
        return true;
      }
      if (chosen_ < 2) return true;
      form_.StartPractice(start_);
      return false;
    case PanelKey::Back:
      return false;
    default:
      return true;
  }
}

void PracticePanel::Draw(Surface& surface) {
  const Language l = form_.Options().language;
  PanelFrame frame(surface, window_.Text(), kBox, TextIn(l, texts::kPracticeTitle));
  const std::string bomb(TextIn(l, start_.bomb ? texts::kOn : texts::kOff));
  const std::string rows[kRows][2] = {
      {std::string(TextIn(l, texts::kPracticeWhere)), TargetText(l, start_.target)},
      {std::string(TextIn(l, texts::kPracticeShips)), std::to_string(start_.ships)},
      {std::string(TextIn(l, texts::kPracticeBomb)), bomb},
      {std::string(TextIn(l, texts::kPracticeGo)), ""}};
  int32_t y = kBox.Top + 50;
  for (int i = 0; i < kRows; ++i, y += PanelFrame::kRowHeight + 4)
    frame.Row(y, rows[i][0], rows[i][1], i == chosen_);
  frame.Line(kBox.Bottom - 26, TextIn(l, texts::kPracticeHelp), PanelFrame::kHelpColour);
}

PracticeEndPanel::PracticeEndPanel(Host& window, TForm1& form, PracticeStart start, bool bossDown)
    : window_(window), form_(form), start_(start), bossDown_(bossDown) {}

bool PracticeEndPanel::Handle(const PanelInput& input) {
  if (input.key == PanelKey::Confirm) {
    form_.StartPractice(start_);
    return false;
  }
  if (input.key == PanelKey::Back) {
    // The title is asked for as a target too, and PracticeChosen passes over it.
    form_.StartPractice({.target = PracticeTarget::Title});
    return false;
  }
  return true;
}

void PracticeEndPanel::Draw(Surface& surface) {
  const Language l = form_.Options().language;
  PanelFrame frame(surface, window_.Text(), kEndBox,
                   TextIn(l, bossDown_ ? texts::kBossDown : texts::kShipsOut));
  frame.Line(kEndBox.Bottom - 30, TextIn(l, texts::kPracticeAgain), PanelFrame::kHelpColour);
}

// The form holds a pointer to this watch until the destructor takes it back, so the form must
// outlive the watch.
PracticeWatch::PracticeWatch(Host& window, TForm1& form) : window_(window), form_(form) {
  form_.AddObserver(this);
}

PracticeWatch::~PracticeWatch() {
  form_.RemoveObserver(this);
}

void PracticeWatch::PracticeChosen(const PracticeStart& start) {
  if (start.target == PracticeTarget::Title) return;
  start_ = start;
  fighting_ = false;
  offered_ = false;
}

void PracticeWatch::Ticked(int32_t, const InputStates&, JoystickPosition) {
  if (!form_.Practising() || offered_) return;
  const GameState& s = form_.State;
  // Relies on the enum placing the final battle's targets after all the stage bosses.
  const bool finalBattle = start_.target >= PracticeTarget::FinalOpen;
  // The fight is on from the trigger's tick: a boss fight, or the final battle.
  if (s.Stage == kBossFight || InFinalBattle(s.Stage)) fighting_ = true;
  // A stage of 0 or more means a fallen boss only after the fight was seen; without fighting_, a
  // stage before the fight could pass for a win. If the last ship goes on the same tick, the box
  // still says the boss is down.
  const bool bossDown = fighting_ && (finalBattle ? form_.ShowingClear() : s.Stage >= 0);
  const bool shipsOut = s.Lives < 0;
  if (!bossDown && !shipsOut) return;
  // One offer for each practice: the flag holds until PracticeChosen clears it for a new game.
  offered_ = true;
  window_.OpenPanel(std::make_unique<PracticeEndPanel>(window_, form_, start_, bossDown));
}

}  // namespace zephyrion

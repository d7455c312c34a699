/*
 * Shows the options as a list of rows and changes them in response to input. The constructor fixes
 * the rows; Draw and Handle then share the chosen row, the flag that a key is awaited and the last
 * refusal message. A change starts from a copy of the settings in play, alters one part of it and
 * goes to LiveSettings::Change with the key of that setting. Draw asks for the settings again each
 * time, so the panel holds no values of its own that could fall out of step.
 */
#include "app/screens/options_panel.hpp"

#include <algorithm>

#include "app/live_settings.hpp"
#include "app/screens/panel_frame.hpp"
#include "app/texts.hpp"
#include "platform/key_names.hpp"
#include "platform/settings.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

constexpr Rect kBox{12, 16, 380, 462};
static_assert(kBox.Width() >= 12 + kPanelLabelWidth + 6 + kPanelValueWidth + 4,
              "a row's label and value fit the box");
static_assert(kBox.Width() >= kPanelLineWidth + 8, "a line of the panel fits the box");
constexpr int32_t kFirstRow = 58;
constexpr int kVolumeStep = 10;

}  // namespace

// The file's key of each entry that is no key entry.
const char* OptionsPanel::FileKey(Kind kind) {
  // Step hands the result to LiveSettings::Change. Key rows get no name here, since ClearKeys and
  // AddKey use the key of their action instead.
  switch (kind) {
    case Kind::MusicVolume:
      return "music_volume";
    case Kind::EffectsVolume:
      return "effects_volume";
    case Kind::Mute:
      return "mute";
    case Kind::Look:
      return "look";
    case Kind::Shake:
      return "shake";
    case Kind::Flashes:
      return "flashes";
    case Kind::Scale:
      return "scale";
    case Kind::FullScreen:
      return "fullscreen";
    case Kind::Language:
      return "language";
    case Kind::FrameRate:
      return "show_fps";
    case Kind::Keys:
      break;
  }
  return "";
}

OptionsPanel::OptionsPanel(LiveSettings& settings, TextRenderer& text, int largestScale)
    : settings_(settings), text_(text), largestScale_(largestScale) {
  // The order here is the order of the rows on the panel.
  for (Kind kind :
       {Kind::MusicVolume, Kind::EffectsVolume, Kind::Mute, Kind::Look, Kind::Shake, Kind::Flashes,
        Kind::Scale, Kind::FullScreen, Kind::Language, Kind::FrameRate}) {
    // A largestScale of 0 or less leaves out the two rows about the window. Step relies on this:
    // its scale arithmetic runs only with a largest scale of at least 1.
    const bool window = kind == Kind::Scale || kind == Kind::FullScreen;
    if (!window || largestScale_ > 0) entries_.push_back({kind});
  }
  for (size_t action = 0; action < KeyedActions().size(); ++action)
    entries_.push_back({Kind::Keys, static_cast<int>(action)});
}

void OptionsPanel::Draw(Surface& surface) {
  // One snapshot serves the whole drawing, so labels and values agree, and a language just changed
  // shows at the next Draw.
  const Settings now = settings_.InPlay();
  const Language language = now.language;
  PanelFrame frame(surface, text_, kBox, TextIn(language, texts::kOptions));
  int32_t y = kFirstRow;
  for (size_t i = 0; i < entries_.size(); ++i, y += PanelFrame::kRowHeight) {
    frame.Row(y, Label(entries_[i], now), Value(entries_[i], now), i == chosen_);
  }
  y += 8;
  // One line is shared by three messages: the prompt for a key goes before a refusal, and a
  // refusal before the notice that saving failed.
  if (takingKey_) {
    frame.Line(y, TextIn(language, texts::kPressAKey), PanelFrame::kWarningColour);
  } else if (!said_.empty()) {
    frame.Line(y, said_, PanelFrame::kWarningColour);
  } else if (!settings_.SaveProblem().empty()) {
    frame.Line(y, TextIn(language, texts::kCannotSave), PanelFrame::kWarningColour);
  }
  frame.Line(kBox.Bottom - 44, TextIn(language, texts::kOptionsHelp), PanelFrame::kHelpColour);
  frame.Line(kBox.Bottom - 25, TextIn(language, texts::kOptionsHelpMore), PanelFrame::kHelpColour);
}

// Returns false only for Back while no key is awaited; other input counts as handled even when it
// changes nothing.
bool OptionsPanel::Handle(const PanelInput& input) {
  const Entry& entry = entries_[chosen_];
  if (takingKey_) {
    // Cleared first, so one input ends the wait whatever it is. While waiting, the arrows and
    // Confirm do not move or step anything but are offered as keys; Back or a key code of 0 leaves
    // the keys as they were.
    takingKey_ = false;
    if (input.key != PanelKey::Back && input.keyCode != 0) AddKey(entry, input);
    return true;
  }
  // A refusal set by AddKey survives the input that caused it, because that path returns above,
  // and goes away with the next one.
  said_.clear();
  const auto count = static_cast<int>(entries_.size());
  switch (input.key) {
    case PanelKey::Up:
    case PanelKey::Down: {
      // Up adds count - 1 instead of subtracting 1, which keeps the remainder from going negative:
      // with 10 rows, row 0 goes to (0 + 9) % 10 = 9 and row 3 to 12 % 10 = 2.
      const int step = input.key == PanelKey::Up ? count - 1 : 1;
      chosen_ = static_cast<size_t>((static_cast<int>(chosen_) + step) % count);
      return true;
    }
    case PanelKey::Left:
    case PanelKey::Right:
      // Key rows have nothing to step through; they change by Confirm and Remove.
      if (entry.kind != Kind::Keys) Step(entry, input.key == PanelKey::Left ? -1 : 1);
      return true;
    case PanelKey::Confirm:
      if (entry.kind == Kind::Keys) {
        takingKey_ = true;
      } else {
        // Same as Right: a switch flips, while a volume goes up and stays at 100 once there.
        Step(entry, 1);
      }
      return true;
    case PanelKey::Remove:
      if (entry.kind == Kind::Keys) ClearKeys(entry);
      return true;
    case PanelKey::Back:
      return false;
    case PanelKey::Key:
      return true;
  }
  return true;
}

// The direction matters only for the volumes and the scale; the settings with two values flip
// either way.
void OptionsPanel::Step(const Entry& entry, int direction) {
  Settings s = settings_.InPlay();
  switch (entry.kind) {
    case Kind::MusicVolume:
      // Clamping can take a volume off the grid of tens or back onto it: 95 goes up to 100, and
      // from there down to 90.
      s.musicVolume = std::clamp(s.musicVolume + direction * kVolumeStep, 0, 100);
      break;
    case Kind::EffectsVolume:
      s.effectsVolume = std::clamp(s.effectsVolume + direction * kVolumeStep, 0, 100);
      break;
    case Kind::Mute:
      s.mute = !s.mute;
      break;
    case Kind::Look:
      s.look = s.look == Look::Enhanced ? Look::Classic : Look::Enhanced;
      break;
    case Kind::Shake:
      s.shake = !s.shake;
      break;
    case Kind::Flashes:
      s.reducedFlashes = !s.reducedFlashes;
      break;
    case Kind::Scale: {
      // 1, 2, … the largest, then auto (0), and round again.
      const int steps = largestScale_ + 1;
      // Places 0 to largestScale_ - 1 stand for the scales from 1 up, and the last place for auto;
      // an unset scale counts as 1. With a largest scale of 3 there are 4 steps: left from 1 is (0
      // - 1 + 4) % 4 = 3, which is auto, and right from auto is (3 + 1 + 4) % 4 = 0, which is 1.
      const int at = s.scale.value_or(1) == 0 ? largestScale_ : s.scale.value_or(1) - 1;
      const int next = (at + direction + steps) % steps;
      s.scale = next == largestScale_ ? 0 : next + 1;
      break;
    }
    case Kind::FullScreen:
      s.fullScreen = !s.fullScreen;
      break;
    case Kind::Language:
      s.language = s.language == Language::English ? Language::Japanese : Language::English;
      break;
    case Kind::FrameRate:
      s.showFrameRate = !s.showFrameRate;
      break;
    case Kind::Keys:
      // Returns instead of breaking, so that Change is not called with the empty key.
      return;
  }
  settings_.Change(FileKey(entry.kind), s);
}

void OptionsPanel::ClearKeys(const Entry& entry) {
  Settings s = settings_.InPlay();
  const KeyedAction& action = KeyedActions()[static_cast<size_t>(entry.action)];
  // Drops every extra key of this action and leaves those of other actions. The game's own keys
  // are not in this list and stay.
  std::erase_if(s.extraKeys, [&](const ExtraKey& e) { return e.state == action.state; });
  settings_.Change(action.key, s);
}

void OptionsPanel::AddKey(const Entry& entry, const PanelInput& input) {
  Settings s = settings_.InPlay();
  const KeyedAction& action = KeyedActions()[static_cast<size_t>(entry.action)];
  // The choice is made against the extra keys of all actions, not just this one, and gives either
  // a key or the reason for refusing it.
  const KeyChoice choice = ChooseExtraKey(input.keyName, action.state, s.extraKeys);
  if (!choice.key) {
    // Stored as finished text in the language of this moment; Draw shows it unchanged.
    said_ = TextIn(s.language, choice.refusal == KeyChoice::Refusal::Taken ? texts::kKeyTaken
                                                                           : texts::kKeyKept);
    return;
  }
  const ExtraKey added{*choice.key, action.state};
  // The action already has this key: the list stays free of doubles, and no change is passed on.
  if (std::find(s.extraKeys.begin(), s.extraKeys.end(), added) != s.extraKeys.end()) return;
  s.extraKeys.push_back(added);
  settings_.Change(action.key, s);
}

std::string OptionsPanel::Label(const Entry& entry, const Settings& now) const {
  const Language l = now.language;
  switch (entry.kind) {
    case Kind::MusicVolume:
      return std::string(TextIn(l, texts::kMusicVolume));
    case Kind::EffectsVolume:
      return std::string(TextIn(l, texts::kEffectsVolume));
    case Kind::Mute:
      return std::string(TextIn(l, texts::kMute));
    case Kind::Look:
      return std::string(TextIn(l, texts::kLook));
    case Kind::Shake:
      return std::string(TextIn(l, texts::kShake));
    case Kind::Flashes:
      return std::string(TextIn(l, texts::kFlashes));
    case Kind::Scale:
      return std::string(TextIn(l, texts::kWindowScale));
    case Kind::FullScreen:
      return std::string(TextIn(l, texts::kFullScreen));
    case Kind::Language:
      return std::string(TextIn(l, texts::kLanguage));
    case Kind::FrameRate:
      return std::string(TextIn(l, texts::kShowFrameRate));
    case Kind::Keys:
      // The label is found by the action's key, the same one its changes are filed under.
      return std::string(
          TextIn(l, ActionLabel(KeyedActions()[static_cast<size_t>(entry.action)].key)));
  }
  return {};
}

std::string OptionsPanel::Value(const Entry& entry, const Settings& now) const {
  const Language l = now.language;
  // Takes the language by value, so it words each switch in the language of the snapshot.
  auto onOff = [l](bool on) { return std::string(TextIn(l, on ? texts::kOn : texts::kOff)); };
  switch (entry.kind) {
    case Kind::MusicVolume:
      return std::to_string(now.musicVolume);
    case Kind::EffectsVolume:
      return std::to_string(now.effectsVolume);
    case Kind::Mute:
      return onOff(now.mute);
    case Kind::Look:
      return std::string(
          TextIn(l, now.look == Look::Enhanced ? texts::kEnhanced : texts::kClassic));
    case Kind::Shake:
      return onOff(now.shake);
    case Kind::Flashes:
      return std::string(TextIn(l, now.reducedFlashes ? texts::kReducedFlash : texts::kFullFlash));
    case Kind::Scale:
      // An unset scale shows as × 1, matching how Step counts it; 0 is auto.
      return now.scale.value_or(1) == 0 ? std::string(TextIn(l, texts::kAuto))
                                        : "× " + std::to_string(now.scale.value_or(1));
    case Kind::FullScreen:
      return onOff(now.fullScreen);
    case Kind::Language:
      // Each language is named in itself, whatever language the panel is in, so that a player can
      // find the way back.
      return now.language == Language::English ? "English" : "日本語";
    case Kind::FrameRate:
      return onOff(now.showFrameRate);
    case Kind::Keys:
      break;
  }
  // The game's own keys, which always work, then the extra ones; shortened to fit.
  const KeyedAction& action = KeyedActions()[static_cast<size_t>(entry.action)];
  const std::vector<std::string> own = GameKeyNames(action.state);
  std::string extra;
  for (const ExtraKey& e : now.extraKeys) {
    // Matched by state, as ClearKeys does, so the row lists just the keys that Remove would take
    // away.
    if (e.state == action.state) extra += (extra.empty() ? "" : ", ") + KeyName(e.key);
  }
  std::string all;
  for (const std::string& name : own)
    all += (all.empty() ? "" : ", ") + name;
  if (!extra.empty()) all += " + " + extra;
  // The test for an empty list guards front() below, which needs at least one name.
  if (text_.Width(all, 12) <= kPanelValueWidth || own.empty()) return all;
  // Only the game's own keys are cut, down to the first; the extra ones stay in full. Own keys A
  // and B with extra C read "A, B + C", or "A … + C" when that is too wide.
  return own.front() + " …" + (extra.empty() ? "" : " + " + extra);
}

}  // namespace zephyrion

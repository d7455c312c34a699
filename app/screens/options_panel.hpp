// Options, over the frozen title: the volumes, the look, the window, the language, the frame
// rate and the extra keys of each action. Up and down choose an entry, left and right change
// it, Z changes it too (on a key entry it takes the next key pressed as an extra key), Del
// clears an entry's extra keys, Esc goes back. Each change holds at once (the music's volume
// is heard changing) and is kept in settings.ini.
#pragma once

#include <string>
#include <vector>

#include "platform/panel.hpp"

namespace zephyrion {

class LiveSettings;
class TextRenderer;
struct Settings;

class OptionsPanel : public Panel {
 public:
  // largestScale: the window's largest enlargement; 0 where the host sizes no window, which
  // leaves out the window's entries.
  OptionsPanel(LiveSettings& settings, TextRenderer& text, int largestScale);

  void Draw(Surface& surface) override;
  bool Handle(const PanelInput& input) override;

 private:
  enum class Kind {
    MusicVolume,
    EffectsVolume,
    Mute,
    Look,
    Shake,
    Flashes,
    Scale,
    FullScreen,
    Language,
    FrameRate,
    Keys
  };
  struct Entry {
    Kind kind;
    int action = 0;  // of KeyedActions(), for the key entries
  };

  static const char* FileKey(Kind kind);
  // Changes the chosen entry one step up or down.
  void Step(const Entry& entry, int direction);
  void ClearKeys(const Entry& entry);
  void AddKey(const Entry& entry, const PanelInput& input);
  std::string Label(const Entry& entry, const Settings& now) const;
  std::string Value(const Entry& entry, const Settings& now) const;

  LiveSettings& settings_;
  TextRenderer& text_;
  int largestScale_;
  std::vector<Entry> entries_;
  size_t chosen_ = 0;
  bool takingKey_ = false;  // the chosen key entry waits for its key
  std::string said_;        // a word about the last key refused
};

}  // namespace zephyrion

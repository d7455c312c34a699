/*
 * Opens the options, replays or practice panel when the host reports a screen key. Screens
 * registers itself as the host's key callback, and Open ignores keys unless the form is at its
 * title.
 */
#include "app/screens/screens.hpp"

#include <memory>

#include "app/main_form.hpp"
#include "app/screens/options_panel.hpp"
#include "app/screens/replays_panel.hpp"
#include "platform/host.hpp"

namespace zephyrion {

Screens::Screens(Host& host, TForm1& form, Storage& storage, std::optional<ReplayShelf> replays)
    : host_(host),
      form_(form),
      storage_(storage),
      settings_(host, form, storage),
      replays_(std::move(replays)),
      practice_(host, form) {
  host_.OnScreenKey = [this](ScreenKey key) { Open(key); };
}

Screens::~Screens() {
  // The callback holds this, so it must be cleared before the object goes.
  host_.OnScreenKey = nullptr;
}

void Screens::Open(ScreenKey key) {
  const bool onTitle =
      !form_.State.Playing && !form_.ShowingClear() && form_.DXTimer.Enabled() && !form_.LoadFailed;
  if (!onTitle) return;
  switch (key) {
    case ScreenKey::Options:
      host_.OpenPanel(
          std::make_unique<OptionsPanel>(settings_, host_.Text(), host_.LargestWindowScale()));
      break;
    case ScreenKey::Replays:
      // With no shelf given, one made from {} stands in, so the panel still opens with the score
      // table.
      host_.OpenPanel(std::make_unique<ReplaysPanel>(host_, replays_.value_or(ReplayShelf({})),
                                                     storage_, form_.Options()));
      break;
    case ScreenKey::Practice:
      // Begins from the default start, not the last one chosen.
      host_.OpenPanel(std::make_unique<PracticePanel>(host_, form_, PracticeStart{}));
      break;
  }
}

}  // namespace zephyrion

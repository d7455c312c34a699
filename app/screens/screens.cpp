#include "app/screens/screens.hpp"

#include <memory>

#include "app/main_form.hpp"
#include "app/screens/options_panel.hpp"
#include "platform/host.hpp"

namespace zephyrion {

Screens::Screens(Host& host, TForm1& form, Storage& storage)
    : host_(host), form_(form), settings_(host, form, storage) {
  host_.OnScreenKey = [this](ScreenKey key) { Open(key); };
}

Screens::~Screens() {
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
  }
}

}  // namespace zephyrion

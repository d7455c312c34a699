/*
 * Reads the current settings back from the host and the form, and applies a changed one to
 * whichever of the two owns it. No copy of the settings is held here, so InPlay reflects changes
 * made elsewhere as well. Change puts the value into play before it saves, so a failed save leaves
 * it in force.
 */
#include "app/live_settings.hpp"

#include <iostream>
#include <stdexcept>

#include "app/main_form.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/host.hpp"

namespace zephyrion {

LiveSettings::LiveSettings(Host& host, TForm1& form, Storage& storage)
    : host_(host), form_(form), storage_(storage) {}

Settings LiveSettings::InPlay() const {
  const AudioGains& gains = host_.Gains();
  const FormOptions& shown = form_.Options();
  return {.scale = host_.WindowScale(),
          .fullScreen = host_.FullScreen(),
          .musicVolume = gains.music,
          .effectsVolume = gains.effects,
          .mute = gains.muted,
          .look = shown.look,
          .shake = shown.shake,
          .showFrameRate = shown.showFrameRate,
          .language = shown.language,
          .reducedFlashes = shown.reducedFlashes,
          .extraKeys = host_.ExtraKeys()};
}

void LiveSettings::Change(std::string_view key, const Settings& changed) {
  // The three gains are set together, so changed must also carry the current values of the two
  // that the player left alone.
  if (key == "music_volume" || key == "effects_volume" || key == "mute") {
    host_.SetGains({changed.musicVolume, changed.effectsVolume, changed.mute});
  } else if (key == "scale") {
    // A scale that was never set counts as 1.
    host_.SetWindowScale(changed.scale.value_or(1));
  } else if (key == "fullscreen") {
    host_.SetFullScreen(changed.fullScreen);
  } else if (key == "look") {
    form_.SetLook(changed.look);
  } else if (key == "shake") {
    form_.SetShake(changed.shake);
  } else if (key == "show_fps") {
    form_.SetShowFrameRate(changed.showFrameRate);
  } else if (key == "language") {
    form_.SetLanguage(changed.language);
  } else if (key == "flashes") {
    form_.SetReducedFlashes(changed.reducedFlashes);
  } else {
    // Any key not named above ends up here, so a new setting needs a branch of its own.
    host_.SetExtraKeys(changed.extraKeys);
  }
  try {
    SaveSettings(storage_, changed, {std::string(key)});
  } catch (const std::exception& e) {
    // Only the first failure is printed and kept; later ones pass silently.
    if (!saveProblem_.empty()) return;
    saveProblem_ = e.what();
    std::cerr << "zephyrion: the settings cannot be saved (" << Printable(saveProblem_)
              << "); they hold for this run\n";
  }
}

}  // namespace zephyrion

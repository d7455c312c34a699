/*
 * Holds what the hosts share: input filtering, the open panel, players and posted callbacks. A
 * panel is drawn over a copy of the back surface taken as it opens, and its presses come through
 * PressInPanel. While it is open or the timer is disabled, WatchWhilePaused feeds the device
 * readings to held_, which ReadInput then uses to hide presses from the game.
 */
#include "platform/host.hpp"

#include <algorithm>

#include "platform/frame_timer.hpp"
#include "platform/media_player.hpp"
#include "platform/surface.hpp"

namespace zephyrion {

void Host::ReadInput(InputStates& states, JoystickPosition& joystick) {
  ReadDevices(states, joystick);
  held_.Filter(states);
}

void Host::WatchWhilePaused() {
  const bool paused = timer_ != nullptr && !timer_->Enabled();
  if (!paused && !PanelOpen()) {
    held_.End();
    return;
  }
  InputStates read;
  JoystickPosition joystick;
  ReadDevices(read, joystick);
  // The first reading of a wait only sets the baseline, so the key press that paused the game is
  // not also reported as a new one.
  if (!held_.Active()) {
    held_.Begin(read);
    return;
  }
  const InputStates pressed = held_.Waiting(read);
  if (paused && !PanelOpen() && pressed.Has(kPauseButton) && OnPauseKey) OnPauseKey();
}

void Host::OpenPanel(std::unique_ptr<Panel> panel) {
  // Replacing panel_ now would destroy the panel whose Handle is still running.
  if (handling_) {
    nextPanel_ = std::move(panel);
    return;
  }
  const Surface& surface = BackSurface();
  frozen_.resize(static_cast<size_t>(surface.Width()) * surface.Height());
  for (int32_t y = 0; y < surface.Height(); ++y) {
    // Rows are packed without gaps: on a surface 392 wide, pixel 5 of row 2 lands at 2 * 392 + 5 =
    // 789.
    std::copy_n(surface.Row(y), surface.Width(), frozen_.begin() + ptrdiff_t{y} * surface.Width());
  }
  panel_ = std::move(panel);
  panelChanged_ = true;
  // What is held as it opens may go on being held; nothing pressed from now on counts.
  InputStates read;
  JoystickPosition joystick;
  ReadDevices(read, joystick);
  held_.Begin(read);
}

void Host::PressInPanel(const PanelInput& input) {
  panelChanged_ = true;
  if (!panel_) return;
  handling_ = true;
  const bool stays = panel_->Handle(input);
  handling_ = false;
  // The successor takes over whatever Handle returned, and frozen_ is kept, so it lies over the
  // same picture.
  if (nextPanel_) {
    panel_ = std::move(nextPanel_);
    return;
  }
  if (stays) return;
  panel_.reset();
  frozen_.clear();
  // Without this the next tick's lag would include the time the panel was open.
  if (timer_) timer_->ResetClocks();
}

void Host::AdvancePanel() {
  if (panel_ && panel_->Advance(Milliseconds())) panelChanged_ = true;
}

bool Host::DrawPanel() {
  if (!panel_ || !panelChanged_) return false;
  panelChanged_ = false;
  Surface& surface = BackSurface();
  // The frozen picture goes back first, or traces of the panel's previous drawing would show
  // through.
  for (int32_t y = 0; y < surface.Height(); ++y) {
    std::copy_n(frozen_.begin() + ptrdiff_t{y} * surface.Width(), surface.Width(), surface.Row(y));
  }
  panel_->Draw(surface);
  return true;
}

void Host::SetGains(const AudioGains& gains) {
  gains_ = gains;
  Audio().SetGains(gains);
}

void Host::DetachPlayer(TMediaPlayer* player) {
  players_.erase(std::remove(players_.begin(), players_.end(), player), players_.end());
}

void Host::PollPlayers() {
  for (TMediaPlayer* player : players_)
    player->Poll();
}

void Host::RunPosted() {
  // What the callbacks post waits for the next turn of the loop, as a message posted
  // from a handler would: a notification that causes another one cannot hold the loop.
  std::vector<std::function<void()>> due;
  due.swap(posted_);
  for (auto& callback : due)
    callback();
}

}  // namespace zephyrion

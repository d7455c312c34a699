/*
 * Plays a recording back under the viewer's control and draws it with its timeline. Advance turns
 * the host's clock into elapsed time for the ReplayPlayer, Handle changes speed, pause and
 * position, and Draw copies the player's picture and paints the bar, state and help over it. The
 * speed is kept as an index into kSpeeds. Any change to it or to paused_ must be followed by Hear,
 * which brings the sound into line.
 */
#include "app/screens/replay_panel.hpp"

#include <algorithm>

#include "app/presentation/light.hpp"
#include "app/screens/panel_frame.hpp"
#include "app/texts.hpp"
#include "platform/host.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

constexpr int64_t kSeekTicks = 600;  // 10 s of the game's ticks
// The timeline along the foot of the picture, the state in the top left corner.
constexpr int32_t kBarTop = 475, kBarHeight = 3, kBarLeft = 0, kBarRight = 392;
constexpr int32_t kStateHeight = 20;
constexpr Rgb kBarTrough{40, 44, 70};
constexpr Rgb kBarPlayed{150, 220, 255};
constexpr Rgb kStageMark{255, 230, 150};
constexpr Rgb kLabel{255, 255, 255};

// The two fractions are exact in binary, so == is reliable here. Other speeds lose their fraction
// in the cast: adding 1.5 to kSpeeds would show it as "1×".
std::string SpeedName(double speed) {
  if (speed == 0.25) return "1/4×";
  if (speed == 0.5) return "1/2×";
  return std::to_string(static_cast<int>(speed)) + "×";
}

}  // namespace

// A speed that is not in kSpeeds leaves the index at its default, 1×.
ReplayPanel::ReplayPanel(std::unique_ptr<ReplayPlayer> player, Host& window, Language language,
                         std::function<std::unique_ptr<Panel>()> back, double speed)
    : player_(std::move(player)), window_(window), language_(language), back_(std::move(back)) {
  for (size_t i = 0; i < std::size(kSpeeds); ++i) {
    if (kSpeeds[i] == speed) speed_ = static_cast<int>(i);
  }
  Hear();
}

// Sound is on only while playing at 1×; pausing or any other speed mutes it.
void ReplayPanel::Hear() {
  player_->SetAudible(!paused_ && kSpeeds[speed_] == 1);
}

bool ReplayPanel::Advance(uint32_t nowMs) {
  // The first call has no earlier time to count from, so it passes 0. Unsigned subtraction stays
  // right when the millisecond clock wraps: from 4294967290 to 10 is 16 ms.
  const uint32_t elapsed = started_ ? nowMs - lastMs_ : 0;
  started_ = true;
  // Kept up to date even while paused, or the whole pause would be played through in one leap on
  // resuming.
  lastMs_ = nowMs;
  if (paused_) return false;
  const bool ticked = player_->Advance(elapsed, kSpeeds[speed_]);
  if (player_->Tick() >= player_->Ticks()) {
    paused_ = true;  // the end: its last picture stays
    Hear();
  }
  return ticked;
}

void ReplayPanel::SetSpeed(int index) {
  speed_ = std::clamp(index, 0, static_cast<int>(std::size(kSpeeds)) - 1);
  Hear();
}

void ReplayPanel::SeekBy(int64_t ticks) {
  player_->SeekTo(std::max(player_->Tick() + ticks, player_->FirstTick()));
}

// Relies on the starts being in ascending order. Going back takes the last start more than 60
// ticks behind, or the first of all if there is none. With starts at 3000 and 6000, tick 6100 goes
// to 6000, but tick 6030 goes to 3000, so pressing again soon after a jump reaches the stage
// before. Going forward past the last start does nothing.
void ReplayPanel::SeekStage(int direction) {
  const auto& starts = player_->StageStarts();
  const int64_t now = player_->Tick();
  int64_t target = direction < 0 ? starts.front().tick : now;
  for (const auto& start : starts) {
    if (direction < 0 && start.tick < now - 60) target = start.tick;  // a second in: its start
    if (direction > 0 && start.tick > now) {
      target = start.tick;
      break;
    }
  }
  if (target != now) player_->SeekTo(target);
}

bool ReplayPanel::Handle(const PanelInput& input) {
  const std::string& key = input.keyName;
  // Named keys are tried before the panel keys, so they win if an input carries both. '1' to '6'
  // match the six entries of kSpeeds.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
    SetSpeed(key[0] - '1');
    return true;
  }
  if (key == "-" || key == "Keypad -") {
    SetSpeed(speed_ - 1);
    return true;
  }
  if (key == "=" || key == "+" || key == "Keypad +") {
    SetSpeed(speed_ + 1);
    return true;
  }
  if (key == "PageUp" || key == "PageDown") {
    SeekStage(key == "PageUp" ? -1 : 1);
    return true;
  }
  switch (input.key) {
    case PanelKey::Up:
    case PanelKey::Down:
      SetSpeed(speed_ + (input.key == PanelKey::Up ? 1 : -1));
      return true;
    case PanelKey::Confirm:
      paused_ = !paused_;
      Hear();
      return true;
    case PanelKey::Right:
      if (paused_ && !input.repeat) {
        player_->Step();
      } else {
        SeekBy(kSeekTicks);
      }
      return true;
    case PanelKey::Left:
      SeekBy(-kSeekTicks);
      return true;
    case PanelKey::Back:
      // Muted before the list is opened, so the recording is not heard behind it.
      player_->SetAudible(false);
      if (back_) window_.OpenPanel(back_());
      return false;
    case PanelKey::Remove:
    case PanelKey::Key:
      return true;
  }
  return true;
}

void ReplayPanel::Draw(Surface& surface) {
  const Surface& picture = player_->Picture();
  // Copies only the area that both surfaces have, so neither is overrun if their sizes differ.
  for (int32_t y = 0; y < std::min(surface.Height(), picture.Height()); ++y) {
    std::copy_n(picture.Row(y), std::min(surface.Width(), picture.Width()), surface.Row(y));
  }
  const look::Canvas canvas = look::Canvas::Of(surface);
  // The game's own time: from its first tick to the end of the recording.
  const int64_t first = player_->FirstTick();
  // At least 1, because at() divides by it.
  const int64_t total = std::max<int64_t>(player_->Ticks() - first, 1);
  // Maps a tick to an x on the bar, held within its ends. It multiplies before dividing to keep
  // precision: 250 ticks into 1000 is 392 * 250 / 1000 = 98.
  auto at = [&](int64_t tick) {
    return kBarLeft + static_cast<int32_t>((kBarRight - kBarLeft) *
                                           std::clamp<int64_t>(tick - first, 0, total) / total);
  };
  look::Cover(canvas, kBarLeft, kBarTop, kBarRight, kBarTop + kBarHeight, kBarTrough, 256);
  look::Cover(canvas, kBarLeft, kBarTop, at(player_->Tick()), kBarTop + kBarHeight, kBarPlayed,
              256);
  for (const auto& start : player_->StageStarts()) {
    const int32_t x = at(start.tick);
    look::Cover(canvas, x, kBarTop - 3, x + 2, kBarTop + kBarHeight, kStageMark, 256);
  }
  const std::string state = (paused_ ? "|| " : "▶ ") + SpeedName(kSpeeds[speed_]) + "   " +
                            PanelClock(player_->Tick() - first) + " / " + PanelClock(total);
  // The backing is measured from the text, so it grows with the clock; the text starts at 4, which
  // leaves 8 pixels free on its right.
  look::Cover(canvas, 0, 0, window_.Text().Width(state, 12) + 12, kStateHeight, {0, 0, 0}, 200);
  surface.DrawText(4, 2, state, kLabel, 12, {.outlined = true});
  if (paused_) {
    look::Cover(canvas, 0, 196, canvas.width, 244, {0, 0, 0}, 170);
    for (const auto& [y, line] :
         {std::pair{200, &texts::kWatchHelp}, std::pair{220, &texts::kWatchHelpMore}}) {
      const std::string_view text = TextIn(language_, *line);
      surface.DrawText((canvas.width - window_.Text().Width(text, 12)) / 2, y, text,
                       PanelFrame::kHelpColour, 12, {.outlined = true});
    }
  }
  if (!player_->Problem().empty()) {
    surface.DrawText(kBarLeft, 40, TextIn(language_, texts::kReplayDiffers),
                     PanelFrame::kWarningColour, 12, {.outlined = true});
  }
}

}  // namespace zephyrion

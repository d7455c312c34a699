// Watching a kept game, over the frozen title: its picture as it plays, a thin timeline
// at the foot with its stages marked, and the speed. 1–6 (or − and +, up and down) set the
// speed from ¼× to 8×, Space (or Z) pauses, → steps one tick while paused, ← and → seek back
// and forward by 10 s, PageUp and PageDown jump to the previous and next stage start, Esc
// goes back to the list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/replay_player.hpp"
#include "platform/language.hpp"
#include "platform/panel.hpp"

namespace zephyrion {

class TextRenderer;

class ReplayPanel : public Panel {
 public:
  // `back` makes the panel that Esc returns to (the list); none: Esc closes it. `speed` is
  // one of kSpeeds.
  ReplayPanel(std::unique_ptr<ReplayPlayer> player, Host& window, Language language,
              std::function<std::unique_ptr<Panel>()> back, double speed = 1);

  void Draw(Surface& surface) override;
  bool Handle(const PanelInput& input) override;
  bool Advance(uint32_t nowMs) override;

  // ¼×, ½×, 1×, 2×, 4×, 8×.
  static constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8};

 private:
  void SetSpeed(int index);
  void SeekBy(int64_t ticks);
  void SeekStage(int direction);
  void Hear();

  std::unique_ptr<ReplayPlayer> player_;
  Host& window_;
  Language language_;
  std::function<std::unique_ptr<Panel>()> back_;
  int speed_ = 2;  // 1×
  bool paused_ = false;
  uint32_t lastMs_ = 0;
  bool started_ = false;
};

}  // namespace zephyrion

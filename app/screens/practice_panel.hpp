// Practice, over the frozen title: where to begin (any stage boss, or the final battle by
// either route), how many ships (1 to 5) and whether the bomb is in stock; Z starts it.
// Once the boss has fallen or the ships have run out, a small box offers the same practice
// again (Z) or the title (Esc).
#pragma once

#include "app/main_form.hpp"
#include "app/practice.hpp"
#include "platform/panel.hpp"

namespace zephyrion {

class Host;

class PracticePanel : public Panel {
 public:
  PracticePanel(Host& window, TForm1& form, PracticeStart start);

  void Draw(Surface& surface) override;
  bool Handle(const PanelInput& input) override;

 private:
  Host& window_;
  TForm1& form_;
  PracticeStart start_;
  int chosen_ = 0;  // where, ships, bomb, start
};

// The end of a practice game: the boss is down, or no ship is left.
class PracticeEndPanel : public Panel {
 public:
  PracticeEndPanel(Host& window, TForm1& form, PracticeStart start, bool bossDown);

  void Draw(Surface& surface) override;
  bool Handle(const PanelInput& input) override;

 private:
  Host& window_;
  TForm1& form_;
  PracticeStart start_;
  bool bossDown_;
};

// Watches the form for the end of a practice game, and offers what comes next.
class PracticeWatch : public RunObserver {
 public:
  PracticeWatch(Host& window, TForm1& form);
  ~PracticeWatch() override;
  PracticeWatch(const PracticeWatch&) = delete;
  PracticeWatch& operator=(const PracticeWatch&) = delete;

  void PracticeChosen(const PracticeStart& start) override;
  void Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) override;

 private:
  Host& window_;
  TForm1& form_;
  PracticeStart start_;
  bool fighting_ = false;  // the practice's fight has begun
  bool offered_ = false;   // the end of this practice game has been offered
};

}  // namespace zephyrion

// Practice: a game that begins at a boss's fight, or at the final battle by either route,
// with the ships and the bomb the player chose. It starts as the stage script reaches that
// point in a whole game: the stage and StageProgress just inside the boss's trigger window,
// so that the first tick's trigger brings the boss in and sets the rest (Stage, the spawn
// rhythm, the music) as it does in play; the final battle's route follows from the ships
// lost, none for the open route, seven for the shield.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zephyrion {

enum class PracticeTarget : uint8_t {
  Title = 0,  // leave practice for the title
  Boss1 = 1,  // … Boss6 = 6
  Boss6 = 6,
  FinalOpen = 7,
  FinalShield = 8,
};

struct PracticeStart {
  PracticeTarget target = PracticeTarget::Boss1;
  uint8_t ships = 3;  // 1..5
  bool bomb = true;
  friend bool operator==(const PracticeStart&, const PracticeStart&) = default;
};

inline constexpr uint8_t kMostPracticeShips = 5;

// "boss1" … "boss6", "final-open", "final-shield".
std::optional<PracticeTarget> ParsePracticeTarget(std::string_view name);
std::string PracticeTargetName(PracticeTarget target);

// Where the stage script stands just before the target's trigger: the stage (0-based) and
// StageProgress inside the trigger's window.
struct PracticePoint {
  int8_t stage;
  int32_t progress;
};
PracticePoint PointOf(PracticeTarget target);

}  // namespace zephyrion

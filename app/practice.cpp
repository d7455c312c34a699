#include "app/practice.hpp"

#include <array>

namespace zephyrion {
namespace {

constexpr std::array<std::string_view, 9> kNames = {
    "title", "boss1", "boss2", "boss3", "boss4", "boss5", "boss6", "final-open", "final-shield"};

// One above each boss trigger's lower bound (stages/boss_triggers.cpp), and the final
// battle's (stages/stage_script.cpp), in the stage the trigger belongs to.
constexpr std::array<PracticePoint, 9> kPoints = {
    {{0, 0}, {0, 21}, {1, 71}, {2, 156}, {3, 196}, {4, 236}, {5, 301}, {6, 376}, {6, 376}}};

}  // namespace

std::optional<PracticeTarget> ParsePracticeTarget(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<PracticeTarget>(i);
  }
  return std::nullopt;
}

std::string PracticeTargetName(PracticeTarget target) {
  return std::string(kNames[static_cast<size_t>(target)]);
}

PracticePoint PointOf(PracticeTarget target) {
  return kPoints[static_cast<size_t>(target)];
}

}  // namespace zephyrion

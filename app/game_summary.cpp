/*
 * Names a game's result by its ending first, and by its stage only when it was not won.
 */
#include "app/game_summary.hpp"

namespace zephyrion {

std::string ReachedName(const GameSummary& game) {
  // Only Shield gives "shield"; None reads as "open".
  const char* route = game.route == GameSummary::Route::Shield ? "shield" : "open";
  switch (game.ending) {
    case GameSummary::Ending::Cleared:
      return std::string("clear-") + route;
    case GameSummary::Ending::Perfect:
      return std::string("clear-") + route + "-perfect";
    case GameSummary::Ending::Over:
      break;
  }
  if (game.stage >= kFinalBattleStage) return std::string("final-") + route;
  return "stage" + std::to_string(game.stage);
}

}  // namespace zephyrion

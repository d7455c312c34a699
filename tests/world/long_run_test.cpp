#include <array>
#include <random>

#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

constexpr int64_t kTicks = 20000;

// A restless player: every few ticks it picks a new direction, holds fire most of the
// time and now and then presses the bomb key. When a game is over it starts the next
// one with the next stage-select key, F1 to F6 in turn.
class RestlessPlayer {
 public:
  explicit RestlessPlayer(uint32_t seed) : random_(seed) {}

  InputStates Next() {
    if (--ticksLeft_ <= 0) {
      ticksLeft_ = Uniform(5, 40);
      held_ = InputStates();
      constexpr std::array<InputState, 4> kDirections = {InputState::Up, InputState::Down,
                                                         InputState::Left, InputState::Right};
      for (InputState direction : kDirections) {
        if (Uniform(0, 2) == 0) held_.Set(direction);
      }
      held_.Set(kFireButton, Uniform(0, 4) != 0);
      held_.Set(kBombButton, Uniform(0, 10) == 0);
    }
    return held_;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  std::mt19937 random_;
  InputStates held_;
  int ticksLeft_ = 0;
};

class LongRunTest : public PlayTest {};

TEST_F(LongRunTest, GamesFromEveryStageSelectRunTwentyThousandTicksWithoutAnError) {
  RestlessPlayer player(7);
  std::array<int, 6> gamesByKey{};
  int nextKey = 0;
  Tick();  // the title
  for (int64_t tick = 0; tick < kTicks; ++tick) {
    if (!State().Playing) {
      InputStates select;
      select.Set(FunctionKeyButton(1 + nextKey));
      Tick(1, select);
      ++gamesByKey[nextKey];
      nextKey = (nextKey + 1) % 6;
      continue;
    }
    Tick(1, player.Next());
    ASSERT_FALSE(Sim().Closed());
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  for (int games : gamesByKey)
    EXPECT_GE(games, 1) << "every stage select was played";
}

}  // namespace
}  // namespace zephyrion::testing

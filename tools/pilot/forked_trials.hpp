// Trials of what-if in copies of the running program: each trial runs in a forked child,
// which may play the game on as it likes and reports one number.
#pragma once

#include <functional>
#include <vector>

namespace zephyrion {

// Runs trial(i) for i in [0, count), at most `jobs` children at once, and returns their
// results in order. A child that fails to report counts as the lowest value.
std::vector<double> RunForkedTrials(int count, int jobs, const std::function<double(int)>& trial);

}  // namespace zephyrion

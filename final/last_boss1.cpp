#include "final/last_boss1.hpp"

namespace zephyrion {
namespace {

// It never fights on the open route, where the stage-one swarm takes its place.
constexpr TLastBoss::Profile kProfile{1, 25, 25, 0, TLastBoss::FiringSlots::Never};

}  // namespace

TLastBoss1::TLastBoss1(TSprite* parent) : TLastBoss(parent, kProfile) {}

}  // namespace zephyrion

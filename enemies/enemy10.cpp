/*
 * Differs from the left runner only in its settings: edge, picture, firing interval and reference.
 */
#include "enemies/enemy10.hpp"

namespace zephyrion {
namespace {

const EdgeRunnerSide kRightRunner{
    .imageIndex = 8, .rightEdge = true, .shotEvery = 20, .reference = &GameWorld::Enemy10Ref};

}  // namespace

TEnemy10::TEnemy10(TSprite* parent) : TEdgeRunner(parent, kRightRunner) {}

}  // namespace zephyrion

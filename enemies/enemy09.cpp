/*
 * Adds no behaviour of its own: it hands the left edge's settings to TEdgeRunner.
 */
#include "enemies/enemy09.hpp"

namespace zephyrion {
namespace {

const EdgeRunnerSide kLeftRunner{
    .imageIndex = 7, .rightEdge = false, .shotEvery = 30, .reference = &GameWorld::Enemy09Ref};

}  // namespace

TEnemy09::TEnemy09(TSprite* parent) : TEdgeRunner(parent, kLeftRunner) {}

}  // namespace zephyrion

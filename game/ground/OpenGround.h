#pragma once
// Where the day's junk may lie: on a ground tile open that day, not sunk below the ground.
#include "engine/core/vector.h"

namespace game {

class GroundController;

// Lower than any resting piece reaches: below this a piece has fallen through the ground.
constexpr float kBelowGroundHeight = -1.f;

// True when `position` lies over a tile of `ground` that is open on its current day (x and z within
// the tile's square) and not below the ground.
bool OnOpenGround(const GroundController& ground, engine::Vec3 position);

}  // namespace game

#pragma once
// Turning on flat ground: a heading turns about world up only, so a vehicle never rears up or rolls,
// even when it is asked to turn round exactly.
#include "engine/core/vector.h"

namespace game {

// `forward` turned towards `target` about world up by at most `maxRadians`, flat and of unit length.
// Both are read flat. A target exactly behind turns to the right, the way a signed angle of 180
// degrees reads; a zero target leaves the heading as it is.
engine::Vec3 TurnOnGround(engine::Vec3 forward, engine::Vec3 target, float maxRadians);

}  // namespace game

#pragma once
// The way from the crane to a point on the ground, around the junk that would stop it: passive
// pieces stand in the crane's way, active ones it drives over.
#include <vector>

#include "app/autoplay/scene_view.h"

namespace autoplay {

// The point to head for next: `to` itself when the way is clear, else a point beside the first piece
// in the way.
engine::Vec3 NextWaypoint(engine::Vec3 from, engine::Vec3 heading, float craneRadius, engine::Vec3 to,
                          const std::vector<Piece>& pieces);

// Ground distance.
float Distance(engine::Vec3 a, engine::Vec3 b);

}  // namespace autoplay

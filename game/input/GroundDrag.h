#pragma once
// The drag of a vehicle's finger measured on the ground: the point under the finger when it went
// down is the anchor, the flattened vector from it to the finger is steering and throttle at once.
// Shared by the vehicle and walking-driver handlers.
#include "engine/core/vector.h"
#include "engine/render/camera.h"

namespace game {

// Screen pixels to the world point 50 units in front of the camera, dropped onto the ground.
engine::Vec3 GroundPointUnder(const engine::Camera& camera, engine::Vec3 screen);

// From the anchor to the finger's ground point, no longer than full throttle.
engine::Vec3 GroundDragDelta(engine::Vec3 startPoint, engine::Vec3 fingerPoint);

}  // namespace game

/*
 * Maps screen points to the ground and limits the drag between two of them.
 */
#include "game/input/GroundDrag.h"

namespace game {

namespace {
constexpr float kPlaneDistance = 50.f;
}

engine::Vec3 GroundPointUnder(const engine::Camera& camera, engine::Vec3 screen) {
    engine::Vec3 p = camera.ScreenToWorldPoint({screen.x, screen.y, kPlaneDistance});
    // Height is simply dropped; the view ray is not followed down to the ground.
    return {p.x, 0.f, p.z};
}

// A drag of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); shorter ones than 1 pass unchanged.
engine::Vec3 GroundDragDelta(engine::Vec3 startPoint, engine::Vec3 fingerPoint) {
    return engine::ClampMagnitude(fingerPoint - startPoint, 1.f);
}

}  // namespace game

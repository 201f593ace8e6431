#include "game/input/GroundDrag.h"

#include "engine/render/camera.h"

namespace game {

namespace {
constexpr float kPlaneDistance = 50.f;
}

engine::Vec3 GroundDrag::GetInputWorldPosition(const engine::Camera& camera, engine::Vec3 input) {
    engine::Vec3 p = camera.ScreenToWorldPoint({input.x, input.y, kPlaneDistance});
    return {p.x, 0.f, p.z};
}

bool GroundDrag::Down(engine::Vec3 screen) {
    if (!inputCamera) return false;
    startPoint = GetInputWorldPosition(*inputCamera, screen);
    return true;
}

bool GroundDrag::Hold(engine::Vec3 screen) {
    if (!inputCamera) return false;
    inputDelta = engine::ClampMagnitude(GetInputWorldPosition(*inputCamera, screen) - startPoint, 1.f);
    return true;
}

}  // namespace game

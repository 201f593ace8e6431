#include "app/autoplay/finger.h"

#include <cmath>

#include "engine/core/rotation.h"
#include "engine/render/camera.h"

namespace autoplay {

using engine::Vec2;
using engine::Vec3;

namespace {
// The depth of the plane the vehicles measure their drag on.
constexpr float kDragPlane = 50.f;
// A full-throttle drag is made this long on the ground, well past the handler's clamp at 1, so that
// the on-screen joystick shows it at full travel.
constexpr float kFullDrag = 3.f;

Vec2 Ground(const engine::Camera& camera, Vec2 screen) {
    Vec3 p = camera.ScreenToWorldPoint({screen.x, screen.y, kDragPlane});
    return {p.x, p.z};
}
}  // namespace

engine::RawInput Finger::Sample() const {
    engine::RawInput raw;
    raw.touchDown = down_;
    raw.touchPosition = at_;
    return raw;
}

bool PlayerTouched(const engine::RawInput& device) {
    if (device.touchDown) return true;
    for (bool key : device.keys)
        if (key) return true;
    for (bool button : device.pad)
        if (button) return true;
    return device.leftStick.x != 0.f || device.leftStick.y != 0.f;
}

std::optional<Vec2> FingerFor(const engine::Camera& inputCamera, Vec2 anchor, Vec3 drive, float cameraYaw) {
    Vec3 d = engine::AngleAxis(-cameraYaw, engine::vec3::up) * Vec3{drive.x, 0.f, drive.z};
    float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length < 1e-5f) return anchor;
    if (length >= 1.f) d *= kFullDrag / length;
    // The point at a fixed depth moves linearly with the screen point, so one pixel step along each
    // axis gives the whole map.
    Vec2 o = Ground(inputCamera, anchor);
    Vec2 ex = Ground(inputCamera, anchor + Vec2{1.f, 0.f}) - o;
    Vec2 ey = Ground(inputCamera, anchor + Vec2{0.f, 1.f}) - o;
    float det = ex.x * ey.y - ey.x * ex.y;
    if (std::abs(det) < 1e-9f) return std::nullopt;
    Vec2 px{(d.x * ey.y - ey.x * d.z) / det, (ex.x * d.z - d.x * ex.y) / det};
    return anchor + px;
}

}  // namespace autoplay

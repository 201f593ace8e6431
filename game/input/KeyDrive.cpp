#include "game/input/KeyDrive.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/common/DevKeys.h"
#include "game/input/GroundDrag.h"

namespace game {

using engine::Key;
using engine::Vec2;

namespace {
bool Held(Key key) {
    return engine::Input::GetKey(key);
}
float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

Vec2 KeyDrive::Read() {
    const bool arrows = !DevKeys::Enabled();
    auto held = [&](Key letter, Key arrow) { return Held(letter) || (arrows && Held(arrow)); };
    Vec2 keys{float(held(Key::D, Key::Right)) - float(held(Key::A, Key::Left)),
              float(held(Key::W, Key::Up)) - float(held(Key::S, Key::Down))};
    Vec2 v = keys + engine::Input::LeftStick();
    float length = Length(v);
    if (Length(keys) > 0.f) return length > 0.f ? v / length : Vec2{0.f};
    return length > 1.f ? v / length : v;
}

Vec2 KeyDrive::Anchor() {
    return {float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.25f};
}

std::optional<Vec2> KeyDrive::FingerFor(const engine::Camera& camera, Vec2 anchor, Vec2 drive) {
    float want = Length(drive);
    if (want <= 0.f) return anchor;
    // The drag plane is a fixed depth, so its point moves linearly with the screen point: the ground
    // length of a 100-pixel step gives the scale of the whole direction.
    constexpr float kStep = 100.f;
    Vec2 dir = drive / want;
    engine::Vec3 from = GroundPointUnder(camera, {anchor.x, anchor.y, 0.f});
    Vec2 step = anchor + dir * kStep;
    engine::Vec3 to = GroundPointUnder(camera, {step.x, step.y, 0.f});
    float perPixel = engine::Magnitude(to - from) / kStep;
    if (!(perPixel > 1e-6f)) return std::nullopt;
    return anchor + dir * (want / perPixel);
}

engine::Touch KeyDrive::Step(Vec2 drive, const engine::Camera* camera) {
    engine::Touch t;
    std::optional<Vec2> at;
    if (camera && Length(drive) > 0.f) at = FingerFor(*camera, Anchor(), drive);
    if (!at) {
        t.phase = down_ ? engine::TouchPhase::Ended : engine::TouchPhase::Canceled;
        t.position = at_;
        down_ = false;
        return t;
    }
    if (!down_) {
        // Down at the anchor this frame; the drag follows from the next, as a finger's would.
        down_ = true;
        at_ = Anchor();
        t.phase = engine::TouchPhase::Began;
    } else {
        t.phase = *at != at_ ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
        at_ = *at;
    }
    t.position = at_;
    return t;
}

}  // namespace game

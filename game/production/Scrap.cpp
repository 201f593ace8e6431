/*
 * Paints a scrap piece in one palette cell and keeps it on the conveyor. Play picks a cell from
 * the batch's list and starts a routine that casts a ray down each frame to set height and tilt;
 * the routine has no end of its own and Complete destroys the object. Developer keys step through
 * the cells by hand.
 */
#include "game/production/Scrap.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/DevKeys.h"
#include "game/common/PhysicsLayers.h"

namespace game {

namespace {
constexpr float kRayLift = 5.f;
constexpr float kRayLength = 10.f;
constexpr float kHover = 0.2f;
constexpr float kCells = 10.f;

// Keeps a cell coordinate within 1 to 10 by wrapping: 11 becomes 1 and 0 becomes 10.
float WrapCell(float v) {
    if (v > kCells) return 1.f;
    if (v < 1.f) return kCells;
    return v;
}
}  // namespace

void Scrap::OnCreate() {
    transform().SetRotation(engine::Random::Rotation());
    mesh = GetComponent<engine::MeshRenderer>();
    SetColor({coord});
}

void Scrap::SetColor(const std::vector<engine::Vec2>& colorCoords) {
    if (colorCoords.empty() || !mesh) return;
    // The index stays valid only because the integer range leaves out its upper bound.
    engine::Vec2 cell = colorCoords[size_t(engine::Random::Range(0, int(colorCoords.size())))];
    // Every vertex gets the same UV, so the piece is one flat colour: cell (3, 7) reads the
    // palette at (0.3, 0.7).
    mesh->mesh().SetAllUv({0.1f * cell.x, 0.1f * cell.y});
}

void Scrap::Play(const std::vector<engine::Vec2>& colorCoords) {
    SetColor(colorCoords);
    StartRoutine(FollowGround());
}

void Scrap::Complete() {
    engine::Destroy(&gameObject());
}

engine::Routine Scrap::FollowGround() {
    engine::LayerMask line = engine::Layers::Bit(layers::ScrapLine);
    for (;;) {
        engine::Vec3 p = transform().position();
        // Starting 5 above and reaching 10, the ray finds a surface up to 5 above or below the
        // piece. On a miss the pose is left alone for that frame.
        if (engine::Physics::Raycast(p + engine::vec3::up * kRayLift, engine::vec3::down, kRayLength, line,
                                     &hit)) {
            // Only the height changes, so movement along the line made elsewhere is kept.
            transform().SetPosition({p.x, hit.point.y + kHover, p.z});
            engine::Quat rotation = transform().rotation();
            // The shortest turn from the piece's up to the surface normal goes on top of its
            // current rotation, which keeps its heading. A 0.02 second frame covers a tenth of the
            // way.
            engine::Quat onSurface = engine::FromToRotation(transform().up(), hit.normal) * rotation;
            transform().SetRotation(
                engine::Slerp(rotation, onSurface, engine::Clamp01(engine::Time::DeltaTime() * 5.f)));
        }
        co_await engine::NextFrame{};
    }
}

void Scrap::OnFrame() {
    const char* key = nullptr;
    if (DevKeys::Down(engine::Key::Up)) {
        coord.y = WrapCell(coord.y + 1.f);
        key = "UpArrow";
    } else if (DevKeys::Down(engine::Key::Down)) {
        coord.y = WrapCell(coord.y - 1.f);
        key = "DownArrow";
    } else if (DevKeys::Down(engine::Key::Right)) {
        coord.x = WrapCell(coord.x + 1.f);
        key = "RightArrow";
    } else if (DevKeys::Down(engine::Key::Left)) {
        coord.x = WrapCell(coord.x - 1.f);
        key = "LeftArrow";
    }
    if (!key) return;
    engine::Log::Info(key);
    // A list of one cell leaves the random pick no choice.
    SetColor({coord});
}

}  // namespace game

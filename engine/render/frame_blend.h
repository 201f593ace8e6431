#pragma once
// Drawing between two game frames. The game steps in frames of a fixed length; a display faster than
// that, or out of step with it, draws each drawable part of the way from where it stood when the
// game frame began to where it stands now, so motion looks even at any display rate. Nothing the
// game reads is touched: only the drawn placement moves.
#include <cstdint>

#include "engine/core/rotation.h"
#include "engine/core/vector.h"

namespace engine {

// A drawable's placement when the current game frame began. A copy starts unrecorded.
struct BlendRecord {
    Mat4 previous{1.f};
    Mat4 drawn{1.f};     // the last blended placement, kept so that a reference to it can be handed on
    int64_t frame = -1;  // the game frame `previous` belongs to
    BlendRecord() = default;
    BlendRecord(const BlendRecord&) {}
    BlendRecord& operator=(const BlendRecord&) { return *this; }
};

// Farther than this in one game frame is a jump (a respawn, a new day), drawn where it lands.
constexpr float kBlendJumpDistance = 2.f;

// `amount` of the way from `previous` to `current` (0: previous, 1: current). Translation and the
// axes are blended linearly, which for one frame's turn differs from a true rotation by far less
// than a pixel. A jump returns `current`.
Mat4 BlendPlacement(const Mat4& previous, const Mat4& current, float amount);
// The same for a position and rotation (the camera).
void BlendPose(Vec3 previousPosition, Quat previousRotation, float amount, Vec3& position, Quat& rotation);

}  // namespace engine

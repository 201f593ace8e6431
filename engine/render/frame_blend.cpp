/*
 * Blends a placement from the last game frame's to the current one by a given amount, as a matrix
 * or as a position and rotation.
 */
#include "engine/render/frame_blend.h"

namespace engine {

Mat4 BlendPlacement(const Mat4& previous, const Mat4& current, float amount) {
    if (amount >= 1.f || previous == current) return current;
    // Column 3 holds the translation.
    if (glm::length(Vec3(current[3]) - Vec3(previous[3])) > kBlendJumpDistance) return current;
    Mat4 out;
    for (int c = 0; c < 4; ++c) out[c] = previous[c] + (current[c] - previous[c]) * amount;
    return out;
}

void BlendPose(Vec3 previousPosition, Quat previousRotation, float amount, Vec3& position, Quat& rotation) {
    // Leaving the in-out arguments alone keeps the current pose.
    if (amount >= 1.f || glm::length(position - previousPosition) > kBlendJumpDistance) return;
    position = previousPosition + (position - previousPosition) * amount;
    rotation = Slerp(previousRotation, rotation, amount);
}

}  // namespace engine

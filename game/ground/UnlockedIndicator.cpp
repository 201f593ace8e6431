/*
 * Switches a marker on for its own day and keeps it turned about the vertical axis, its forward
 * pointing away from the camera.
 */
#include "game/ground/UnlockedIndicator.h"

#include "engine/core/game_object.h"
#include "game/common/GameCamera.h"

namespace game {

// Any other day leaves the marker as it is; only Hide switches it off.
void UnlockedIndicator::Show(int day) {
    if (day == _day) gameObject().SetActive(true);
}

void UnlockedIndicator::Hide() {
    gameObject().SetActive(false);
}

void UnlockedIndicator::OnFrame() {
    if (!GameCamera::Instance) return;
    engine::Vec3 d = transform().position() - GameCamera::Instance->transform().position();
    d.y = 0.f;
    // With the camera straight above, the flattened vector has no direction to normalize, so the
    // old rotation stays.
    if (glm::length(d) > 1e-5f) transform().SetRotation(engine::LookRotation(glm::normalize(d)));
}

}  // namespace game

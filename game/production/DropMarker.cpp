/*
 * Shows on the pointer whether the crane carries load: the event listener only records the state,
 * and the next frame's update swaps material and beam. Bob, pulse and punch are worked out afresh
 * each frame from the position and scale stored on the first frame, so they never add up.
 */
#include "game/production/DropMarker.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/collection/CraneModel.h"
#include "game/common/BindToOwner.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kPunchFade = 4.f;  // per second
}  // namespace

void DropMarker::OnEnable() {
    _loadSubscription = CraneModel::onLoadChanged.AddListener(
        BindToOwner(this, [](DropMarker* self, float weight) { self->_carrying = weight > 0.f; }));
}

void DropMarker::OnDisable() {
    CraneModel::onLoadChanged.RemoveListener(_loadSubscription);
    _loadSubscription = 0;
}

void DropMarker::OnFirstFrame() {
    if (pointer) {
        _home = pointer->localPosition();
        _scale = pointer->localScale();
    }
    SetLit(_carrying);
}

void DropMarker::SetLit(bool lit) {
    _lit = lit;
    if (pointerRenderer) pointerRenderer->SetSharedMaterial(lit ? litMaterial : idleMaterial);
    if (beam) beam->SetActive(lit);
}

void DropMarker::Burst() {
    if (burst) burst->Play();
    _punch = 1.f;
}

void DropMarker::OnFrame() {
    if (_carrying != _lit) SetLit(_carrying);
    if (!pointer) return;
    float dt = engine::Time::DeltaTime();
    // Lit, the pointer bobs twice as fast and pulses, so it reads as "here" from across the yard.
    _time += dt * (_lit ? 2.f : 1.f);
    // Lighting up changes the step added to the time, not the time itself, so the bob speeds up
    // without a jump.
    float phase = std::sin(_time * kTwoPi / bobPeriod);
    pointer->SetLocalPosition(_home + engine::Vec3{0.f, bobHeight * phase, 0.f});
    // A punch starts at 1 and is gone after a quarter of a second.
    _punch = std::max(0.f, _punch - dt * kPunchFade);
    // With the default sizes the lit pulse adds 0 to 0.15 and a punch up to 0.4.
    float grow = (_lit ? litPulse * (0.5f + 0.5f * phase) : 0.f) + punch * _punch;
    pointer->SetLocalScale(_scale * (1.f + grow));
}

}  // namespace game

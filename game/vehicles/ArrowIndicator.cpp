/*
 * Keeps target requests in a map sorted by priority and aims the arrow at the one with the
 * smallest key. AddQueue and Switch change the map and call Dequeue, which passes the chosen
 * request to PointTo for colouring and switching on. While _state is set, OnFrame moves the arrow
 * to the followed transform, turns it toward the target and scales it by the distance that turn
 * returns.
 */
#include "game/vehicles/ArrowIndicator.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace game {

namespace {
constexpr float kScaleSpeed = 15.f;
constexpr float kVisibleScale = 0.2f;
}  // namespace

void ArrowIndicator::AddQueue(int preor, engine::Transform* point, engine::Color color) {
    _pointToQueue.try_emplace(preor, color, point);
    // With 3 on show, adding 1 takes over at once; 3 stays in the map and comes back when 1 is
    // withdrawn.
    if (!_state || preor < _currentKey) Dequeue();
}

void ArrowIndicator::Switch(bool state, int preor) {
    if (state) {
        _state = true;
        Show(true);
    } else if (preor == _currentKey) {
        _state = false;
        Show(false);
        // Must go before Dequeue, which would otherwise pick the same entry again. If another
        // request waits, Dequeue turns the arrow back on; with an empty map it stays off.
        _pointToQueue.erase(_currentKey);
        Dequeue();
    }
}

void ArrowIndicator::ResetQueue() {
    Show(false);
    _pointToQueue.clear();
    _currentKey = -1;
    _state = false;
}

void ArrowIndicator::Dequeue() {
    if (_pointToQueue.empty()) return;
    auto first = _pointToQueue.begin();
    _currentKey = first->first;
    PointTo(first->second);
    engine::Log::Info("_currentKey " + std::to_string(_currentKey));
}

void ArrowIndicator::PointTo(const ArrowIndicatorParameter& parameter) {
    _parameter = parameter;
    if (_meshRenderer && _meshRenderer->sharedMaterial())
        _meshRenderer->sharedMaterial()->SetColor(parameter.Color());
    if (_arrowOutline) _arrowOutline->SetOutlineColor(parameter.Color());
    Switch(true, -1);
}

void ArrowIndicator::Show(bool state) {
    if (_meshRenderer && _meshRenderer->enabled() != state) _meshRenderer->SetEnabled(state);
}

void ArrowIndicator::OnFrame() {
    if (!_state || !_follow) return;
    // A target gone with its scene leaves nothing to point at.
    if (!_parameter.Point()) {
        Show(false);
        return;
    }
    UpdatePosition();
    engine::Vec3 d = UpdateRotation();
    UpdateScale(glm::length(d));
}

void ArrowIndicator::UpdatePosition() {
    transform().SetPosition(_follow->position());
}

engine::Vec3 ArrowIndicator::UpdateRotation() {
    engine::Vec3 d = _parameter.Point()->position() - transform().position();
    d.y = 0.f;
    // Right over the target the engine's zero-direction rule applies; the arrow has shrunk away by then.
    transform().SetRotation(engine::LookRotation(d));
    return d;
}

void ArrowIndicator::UpdateScale(float distnace) {
    if (!_arrowTransform) return;
    float near = _distanceRange.x, far = _distanceRange.y;
    // Nearer than the near distance the target size stays zero, so the arrow shrinks away.
    engine::Vec3 target{0.f};
    if (distnace >= near) {
        // With the default ranges, a distance of 5 gives 5 / 20 = 0.25 and a size of 0.625; 15
        // gives 0.75 and 0.875.
        float c = std::clamp(distnace, near, far);
        // The parameter runs from near / (far - near), not from 0: at `near` the arrow is already
        // larger than its near size.
        float s = engine::Lerp(_scaleRange.y, _scaleRange.x, c / (far - near));
        target = {s, s * 0.5f, s};
    }
    // Closes a share of the gap each frame, a quarter at 60 frames a second; the clamp keeps a
    // long frame from overshooting.
    engine::Vec3 scale = engine::Lerp(_arrowTransform->localScale(), target,
                                      std::clamp(engine::Time::DeltaTime() * kScaleSpeed, 0.f, 1.f));
    _arrowTransform->SetLocalScale(scale);
    // Easing toward zero only approaches it, so the mesh is hidden once its width is down to 0.2.
    Show(scale.x > kVisibleScale);
}

}  // namespace game

/*
 * Moves a camera rig that follows a target, and blends the camera's local pose between the
 * walking, driving, day-end and border views. Each frame copies the target's position to the rig
 * unless a border animation has switched following off, and widens the view on narrow screens. The
 * border sequence is meant to run in order: PrepareForBorderAnimation, then LookAtBorders, then
 * SetVehicleOffset, which lets the rig follow again.
 */
#include "game/vehicles/GameCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "game/common/Tweens.h"

namespace game {

using engine::Quat;
using engine::Vec3;

// The first camera to be created keeps the shared Instance; a later one destroys its own game
// object and leaves Instance alone.
void GameCamera::OnCreate() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameCamera::OnFrame() {
    if (!_disableFollowing && _follow) transform().SetPosition(_follow->position());
    if (_camera) _camera->fieldOfView = FieldOfViewFor(_camera->aspect());
}

float GameCamera::FieldOfViewFor(float aspect) const {
    constexpr float kDegToRad = 3.14159265f / 180.f;
    // A minimum of zero or less turns the widening off, and a zero aspect must not reach the
    // division below.
    if (_minHorizontalFieldOfView <= 0.f || aspect <= 0.f) return _fieldOfView;
    float halfH = std::tan(_minHorizontalFieldOfView * 0.5f * kDegToRad);
    float needed = 2.f * std::atan(halfH / aspect) / kDegToRad;
    return std::max(_fieldOfView, needed);
}

float GameCamera::GetLocalEularYAngle() const {
    if (!_camera) return 0.f;
    return _camera->transform().localEulerAngles().y;
}

Vec3 GameCamera::WorldToViewportPoint(Vec3 worldPos) const {
    return _camera ? _camera->WorldToViewportPoint(worldPos) : Vec3{0.f};
}

// Position and rotation run as two one-second tweens from the pose at the time of the call. They
// change the camera's local pose, so the rig can follow or turn meanwhile.
void GameCamera::SwitchOffset(Vec3 pos, Vec3 rot) {
    if (!_camera) return;
    engine::Transform* cam = &_camera->transform();
    engine::Handle<engine::Transform> handle(cam);
    auto from = std::make_shared<Vec3>(cam->localPosition());
    StartTween(cam, 1.f, [handle, from, pos](float t) {
        if (handle) handle->SetLocalPosition(*from + (pos - *from) * t);
    });
    auto fromRot = std::make_shared<Quat>(cam->localRotation());
    Quat to = engine::Euler(rot);
    StartTween(cam, 1.f, [handle, fromRot, to](float t) {
        if (handle) handle->SetLocalRotation(engine::Slerp(*fromRot, to, t));
    });
}

void GameCamera::TweenRigRotation(Quat to, float duration, bool linear, std::function<void()> onUpdate,
                                  std::function<void()> onComplete) {
    engine::Handle<engine::Transform> rig(&transform());
    auto from = std::make_shared<Quat>(transform().rotation());
    TweenOptions options;
    if (linear) options.ease = Ease::Linear;
    options.onComplete = std::move(onComplete);
    StartTween(
        &transform(), duration,
        [rig, from, to, onUpdate = std::move(onUpdate)](float t) {
            // The rig turns before onUpdate runs, so the callback sees this frame's rotation.
            if (rig) rig->SetRotation(engine::Slerp(*from, to, t));
            if (onUpdate) onUpdate();
        },
        std::move(options));
}

void GameCamera::TweenFog(float to, float duration) {
    float from = engine::RenderSettings::Current().fogEnd;
    StartTween(&gameObject(), duration,
               [from, to](float t) { engine::RenderSettings::Current().fogEnd = from + (to - from) * t; });
}

void GameCamera::SetHumanOffset() {
    SwitchOffset(_humanOffsetPos, _humanOffsetRot);
}

void GameCamera::SetVehicleOffset() {
    SwitchOffset(_vehicleOffsetPos, _vehicleOffsetRot);
    TweenRigRotation(engine::kIdentity, 0.3f, false, nullptr, nullptr);
    // Following resumes at once, while the rig's turn and the camera's offset are still blending.
    _disableFollowing = false;
}

void GameCamera::SetDayCompleteOffset() {
    if (_conffetiParticle) _conffetiParticle->Play();
    engine::Log::Info("PLAY");
    SwitchOffset(_dayCompleteOffsetPos, _dayCompleteOffsetRot);
}

void GameCamera::PrepareForBorderAnimation(engine::Transform* startPoint, std::function<void()> callback) {
    // Must be off during the move, or OnFrame would put the rig back on its target each frame.
    _disableFollowing = true;
    // Without a start point the rig blends to where it already is, so the callback still comes
    // after the same second.
    Vec3 targetPos = startPoint ? startPoint->position() : transform().position();
    Quat targetRot = startPoint ? startPoint->rotation() : transform().rotation();
    engine::Handle<engine::Transform> rig(&transform());
    auto from = std::make_shared<Vec3>(transform().position());
    TweenOptions moveOptions;
    moveOptions.onComplete = [callback] {
        if (callback) callback();
    };
    StartTween(
        &transform(), 1.f,
        [rig, from, targetPos](float t) {
            if (rig) rig->SetPosition(*from + (targetPos - *from) * t);
        },
        std::move(moveOptions));
    TweenRigRotation(targetRot, 1.f, false, nullptr, nullptr);
    TweenFog(_borderAnimFogEnd, 1.f);
    SwitchOffset(_borderOffsetPos, _borderOffsetRot);
}

void GameCamera::LookAtBorders(std::function<void()> onUpdateAction, std::function<void()> callback) {
    // Leftover moves or turns of the rig are ended first, so they don't compete with the slow pan.
    KillTweens(&transform(), false);
    engine::Handle<GameCamera> self(this);
    TweenRigRotation(engine::Euler(0.f, 89.f, 0.f), 7.f, true, std::move(onUpdateAction), [self, callback] {
        if (callback) callback();
        // The handle is checked after the callback because the callback may have removed the
        // camera.
        if (self) self->TweenFog(self->_normalFogEnd, 0.3f);
    });
}

}  // namespace game

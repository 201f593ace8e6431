/*
 * Runs two kinds of motion side by side: OnFrame copies the followed position to the rig and fits
 * the field of view to the screen, while tweens carry the camera's local offset, the rig's turn
 * and the fog. A view switch stores the authored offset, and FrameOffset derives the shown one
 * from it, so a later change of aspect starts again from authored values.
 * PrepareForBorderAnimation suspends following, and SetVehicleOffset resumes it.
 */
#include "game/common/GameCamera.h"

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

// A second camera destroys its own object and leaves the first one registered.
void GameCamera::OnCreate() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameCamera::OnFrame() {
    // While the border move runs, this copy must stay off, or it would overwrite the tweened rig
    // position every frame.
    if (!_disableFollowing && _follow) transform().SetPosition(_follow->position());
    if (!_camera) return;
    const float aspect = _camera->aspect();
    _camera->fieldOfView = FieldOfViewFor(aspect);
    if (!_hasView) {
        // The view the scene was built with, until the first switch.
        _viewPos = _camera->transform().localPosition();
        _viewRot = _camera->transform().localEulerAngles();
        _hasView = true;
        // Zero differs from any real aspect, so the test below frames the stored view at once.
        _framedAspect = 0.f;
    }
    if (std::abs(aspect - _framedAspect) > 1e-4f) Reframe(aspect);
}

void GameCamera::FrameOffset(float aspect, Vec3& pos, Vec3& rot) const {
    const float widening = FieldOfViewFor(aspect) - _fieldOfView;
    if (widening <= 1e-3f) return;
    const Vec3 forward = engine::Euler(rot) * Vec3{0.f, 0.f, 1.f};
    // Only a view looking down onto the ground has a point to tilt about.
    if (forward.y > -0.05f) return;
    // Distance along the view to local height zero. A camera 10 up and pitched 30 degrees down has
    // forward.y = -0.5, so reach is 20.
    const float reach = -pos.y / forward.y;
    const Vec3 focus = pos + forward * reach;
    // Widening from 50 to 70 degrees adds 10 to the pitch, so 30 becomes 40. The cap stops the
    // view short of straight down.
    rot.x = std::min(rot.x + widening * 0.5f, 89.f);
    // Backs off from the same focus by the same distance; in the example the camera rises from 10
    // to about 12.9.
    pos = focus - (engine::Euler(rot) * Vec3{0.f, 0.f, 1.f}) * reach;
}

void GameCamera::Reframe(float aspect) {
    _framedAspect = aspect;
    engine::Transform* cam = &_camera->transform();
    // A view switch still in progress would pull the camera away from the pose set below.
    KillTweens(cam);
    Vec3 pos = _viewPos, rot = _viewRot;
    FrameOffset(aspect, pos, rot);
    cam->SetLocalPosition(pos);
    cam->SetLocalRotation(engine::Euler(rot));
}

float GameCamera::FieldOfViewFor(float aspect) const {
    constexpr float kDegToRad = 3.14159265f / 180.f;
    if (_minHorizontalFieldOfView <= 0.f || aspect <= 0.f) return _fieldOfView;
    // The horizontal half-angle's tangent is the vertical one's times the aspect, hence the
    // division. With a minimum of 40 degrees and an aspect of 0.5, 0.364 / 0.5 = 0.728 gives about
    // 72 degrees vertical, which beats an authored 50.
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

void GameCamera::SwitchOffset(Vec3 pos, Vec3 rot) {
    if (!_camera) return;
    // Stored before FrameOffset rewrites pos and rot; otherwise each Reframe would add its tilt to
    // one already applied.
    _viewPos = pos;
    _viewRot = rot;
    _hasView = true;
    // Marks this aspect as framed, so OnFrame does not call Reframe and cut off the tweens started
    // below.
    _framedAspect = _camera->aspect();
    FrameOffset(_framedAspect, pos, rot);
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
            if (rig) rig->SetRotation(engine::Slerp(*from, to, t));
            // Called after the turn, so the listener sees this step's heading.
            if (onUpdate) onUpdate();
        },
        std::move(options));
}

void GameCamera::TweenFog(float to, float duration) {
    float from = engine::RenderSettings::Current().fogEnd;
    // Keyed to the game object, not the transform, so stopping the rig's tweens in LookAtBorders
    // leaves a fog change running.
    StartTween(&gameObject(), duration,
               [from, to](float t) { engine::RenderSettings::Current().fogEnd = from + (to - from) * t; });
}

void GameCamera::SetHumanOffset() {
    SwitchOffset(_humanOffsetPos, _humanOffsetRot);
}

void GameCamera::SetVehicleOffset() {
    SwitchOffset(_vehicleOffsetPos, _vehicleOffsetRot);
    TweenRigRotation(engine::kIdentity, 0.3f, false, nullptr, nullptr);
    // The next OnFrame puts the rig straight onto the followed object, while the turn and the
    // offset are still easing in.
    _disableFollowing = false;
}

void GameCamera::SetDayCompleteOffset() {
    if (_conffetiParticle) _conffetiParticle->Play();
    engine::Log::Info("PLAY");
    SwitchOffset(_dayCompleteOffsetPos, _dayCompleteOffsetRot);
}

// Without a start point the rig's targets are its present pose; the tweens still run, so the
// callback arrives after the same second.
void GameCamera::PrepareForBorderAnimation(engine::Transform* startPoint, std::function<void()> callback) {
    _disableFollowing = true;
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
    KillTweens(&transform(), false);
    engine::Handle<GameCamera> self(this);
    TweenRigRotation(engine::Euler(0.f, 89.f, 0.f), 7.f, true, std::move(onUpdateAction), [self, callback] {
        if (callback) callback();
        // Tested only now because the callback just run may have destroyed this camera.
        if (self) self->TweenFog(self->_normalFogEnd, 0.3f);
    });
}

}  // namespace game

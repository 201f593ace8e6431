#pragma once
// The follow camera: a rig that sits on the followed object and a child camera whose local offsets
// give the view. Views switch by tweening those offsets; the rig itself moves and turns only for
// the day-change look-around, during which the camera also owns the fog end distance.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace game {

class GameCamera : public engine::Component {
public:
    static inline engine::Handle<GameCamera> Instance;

    float GetLocalEularYAngle() const;
    engine::Vec3 WorldToViewportPoint(engine::Vec3 worldPos) const;
    void SetHumanOffset();
    void SetVehicleOffset();
    void SetDayCompleteOffset();
    void PrepareForBorderAnimation(engine::Transform* startPoint, std::function<void()> callback);
    void LookAtBorders(std::function<void()> onUpdateAction, std::function<void()> callback);
    void SetFollowTransform(engine::Transform* newFollow) { _follow = newFollow; }

    bool followingDisabled() const { return _disableFollowing; }
    // The vertical field of view for a screen of this width / height: the authored one, widened on
    // narrow (portrait) screens until the horizontal view spans `_minHorizontalFieldOfView`.
    float FieldOfViewFor(float aspect) const;
    // A view offset as shown on a screen of this aspect. Where the field of view widens (narrow
    // screens), the camera tilts further down about the point it looks at, by half the widening, so
    // the top edge of the view stays where the authored offset put it and the extra view shows ground
    // instead of sky. Unchanged wherever the authored field of view holds.
    void FrameOffset(float aspect, engine::Vec3& pos, engine::Vec3& rot) const;

    void OnCreate() override;
    void OnFrame() override;

    // Set by the scene builder.
    engine::Handle<engine::Camera> _camera;
    engine::Vec3 _humanOffsetPos{0.f}, _humanOffsetRot{0.f};
    engine::Vec3 _vehicleOffsetPos{0.f}, _vehicleOffsetRot{0.f};
    engine::Vec3 _dayCompleteOffsetPos{0.f}, _dayCompleteOffsetRot{0.f};
    engine::Vec3 _borderOffsetPos{0.f}, _borderOffsetRot{0.f};
    float _fieldOfView = 50.f;              // vertical, degrees
    float _minHorizontalFieldOfView = 0.f;  // degrees; 0 keeps the vertical one everywhere
    float _normalFogEnd = 120.f;
    float _borderAnimFogEnd = 200.f;
    engine::Handle<engine::ParticleSystem> _conffetiParticle;
    engine::Handle<engine::Transform> _follow;
    bool _disableFollowing = false;

private:
    // The last view switched to, as authored, and the aspect it was framed for.
    engine::Vec3 _viewPos{0.f}, _viewRot{0.f};
    bool _hasView = false;
    float _framedAspect = 0.f;

private:
    void SwitchOffset(engine::Vec3 pos, engine::Vec3 rot);
    // A resized screen frames the last view again, at once.
    void Reframe(float aspect);
    void TweenRigRotation(engine::Quat to, float duration, bool linear, std::function<void()> onUpdate,
                          std::function<void()> onComplete);
    void TweenFog(float to, float duration);
};

}  // namespace game

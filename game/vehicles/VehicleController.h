#pragma once
// The motion model every vehicle shares: the heading turns towards the input direction at a ramping,
// limited rate, the body is pushed forward by the input's length and its velocity damped every frame.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/physics/rigid_body.h"

namespace game {

class CarInputHandler;

class VehicleController : public engine::Component {
public:
    enum class WheelBase : int32_t { wheels = 0, caterpillar = 1, none = 2 };

    // The start step, on the vehicle's first frame.
    virtual void Start() {}
    // One driving step with the handler's drag (y = 0, length at most 1).
    virtual void UpdateState(engine::Vec3 /*inputDelta*/) {}
    virtual void Move(float speedInput, float slowDown);
    virtual void Steer(engine::Vec3 inputVector);
    virtual void SlowDown(float lerpSpeed);
    virtual void ForceBreak();

    void OnFirstFrame() override { Start(); }

    engine::Handle<engine::RigidBody> rBody;
    WheelBase wheelBase = WheelBase::none;
    float moveSpeed = 0.f;
    float slowDownSpeed = 0.15f;
    float maxRotationStep = 8.f;
    float rotationStepLerpSpeed = 10.f;
    float rotationStep = 0.f;
    float angle = 0.f;
    float angleSigned = 0.f;

protected:
    // Drives this vehicle from `handler`: each drag step, the finger lifting, the input ending.
    // The listeners check the vehicle is still there, so they may outlive it.
    void ListenTo(CarInputHandler& handler);
    // The finger lifted while driving; the input has not ended yet.
    virtual void PreBreak() {}
};

}  // namespace game

#pragma once
// The walking driver: runs where the finger drags, turning at a ramping rate, until it steps into a
// parked crane.
#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/physics/rigid_body.h"

namespace game {

class HumanInputHandler;

class HumanControl : public engine::Component {
public:
    static constexpr const char* VALUE = "value";

    void UpdateCarPosition(engine::Vec3 inputDelta);
    void ForceBreak();
    void Run();
    void Idle();
    void Activate();
    void Deactivate();

    void OnFirstFrame() override;

    engine::Handle<HumanInputHandler> inputHandler;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RigidBody> rBody;
    float currentSpeed = 4.f;
    float rotationStep = 0.f;
    float angle = 0.f, angleSigned = 0.f;

private:
    void Move(float speed, float slowDown);
    void Rotate(engine::Vec3 inputVector);
};

}  // namespace game

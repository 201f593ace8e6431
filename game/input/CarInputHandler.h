#pragma once
// A vehicle's input: the drag on the ground plane, at most 1 long, published every frame; the
// vehicle's controller listens to its events.
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/common/Event.h"
#include "game/input/InputHandler.h"

namespace game {

class CarInputHandler : public InputHandler {
public:
    void OnMouseButtonDown(engine::Vec3 inputStartPos) override;
    void OnMouseButtonHold(engine::Vec3 inputCurrentPos) override;
    void OnMouseButtonUp() override;
    void OnUpdatePosition() override { OnInputUpdate.Invoke(_inputDelta); }
    void OnUnsubscribe() override { OnInputEnd.Invoke(); }

    void OnFirstFrame() override;

    engine::Handle<engine::Camera> inputCamera;
    engine::Vec3 _inputDelta{0.f};  // y always 0, at most 1 long
    engine::Vec3 _startPoint{0.f};  // ground point under the finger when it went down

    Event<engine::Vec3> OnInputDown;
    Event<> OnInputUp;
    Event<> OnInputEnd;
    Event<engine::Vec3> OnInputUpdate;

private:
    engine::Vec3 GetInputWorldPosition(engine::Vec3 input) const;
};

}  // namespace game

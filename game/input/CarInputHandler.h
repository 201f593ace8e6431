#pragma once
// A vehicle's input: the drag on the ground plane, at most 1 long, published every frame; the
// vehicle's controller listens to its events.
#include "game/common/Event.h"
#include "game/input/GroundDrag.h"
#include "game/input/InputHandler.h"

namespace game {

class CarInputHandler : public InputHandler {
public:
    void OnMouseButtonDown(engine::Vec3 inputStartPos) override;
    void OnMouseButtonHold(engine::Vec3 inputCurrentPos) override;
    void OnMouseButtonUp() override;
    void OnUpdatePosition() override { OnInputUpdate.Invoke(_drag.inputDelta); }
    void OnUnsubscribe() override { OnInputEnd.Invoke(); }

    void OnFirstFrame() override;

    engine::Vec3 InputDelta() const { return _drag.inputDelta; }
    engine::Vec3 StartPoint() const { return _drag.startPoint; }
    engine::Camera* inputCamera() const { return _drag.inputCamera.Get(); }

    Event<engine::Vec3> OnInputDown;
    Event<> OnInputUp;
    Event<> OnInputEnd;
    Event<engine::Vec3> OnInputUpdate;

private:
    GroundDrag _drag;
};

}  // namespace game

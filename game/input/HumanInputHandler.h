#pragma once
// The walking driver's input: the same ground-plane drag as a vehicle's, handed straight to the
// driver every frame.
#include "engine/core/handle.h"
#include "game/input/GroundDrag.h"
#include "game/input/InputHandler.h"

namespace game {

class HumanControl;

class HumanInputHandler : public InputHandler {
public:
    void OnMouseButtonDown(engine::Vec3 inputStartPos) override;
    void OnMouseButtonHold(engine::Vec3 inputCurrentPos) override;
    void OnMouseButtonUp() override;
    void OnUpdatePosition() override;
    void OnUnsubscribe() override;

    void OnFirstFrame() override;

    engine::Vec3 InputDelta() const { return _drag.inputDelta; }

    engine::Handle<HumanControl> _humanControl;

private:
    GroundDrag _drag;
};

}  // namespace game

#pragma once
// The walking driver's input: the same ground-plane drag as a vehicle's, handed straight to the
// driver every frame.
#include "engine/core/handle.h"
#include "engine/render/camera.h"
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

    engine::Handle<HumanControl> _humanControl;
    engine::Handle<engine::Camera> inputCamera;
    engine::Vec3 _inputDelta{0.f};
    engine::Vec3 _startPoint{0.f};

private:
    engine::Vec3 GetInputWorldPosition(engine::Vec3 input) const;
};

}  // namespace game

/*
 * Drives the walking driver from a ground drag: a press sets the anchor and starts the run,
 * holding updates the drag, and release stops the driver. The driver receives the drag in
 * OnUpdatePosition, zero included, so it is called on frames without a touch too.
 */
#include "game/input/HumanInputHandler.h"

#include "game/common/Resource.h"
#include "game/input/GroundDrag.h"
#include "game/vehicles/HumanControl.h"

namespace game {

void HumanInputHandler::OnFirstFrame() {
    if (Resource::Instance) inputCamera = Resource::Instance->InputCamera();
}

// Needs a camera; both callers check for one first.
engine::Vec3 HumanInputHandler::GetInputWorldPosition(engine::Vec3 input) const {
    return GroundPointUnder(*inputCamera, input);
}

void HumanInputHandler::OnMouseButtonDown(engine::Vec3 inputStartPos) {
    if (!inputCamera) return;
    _startPoint = GetInputWorldPosition(inputStartPos);
    if (_humanControl) _humanControl->Run();
}

void HumanInputHandler::OnMouseButtonHold(engine::Vec3 inputCurrentPos) {
    if (inputCamera) _inputDelta = GroundDragDelta(_startPoint, GetInputWorldPosition(inputCurrentPos));
}

void HumanInputHandler::OnMouseButtonUp() {
    // Zeroed even without a driver, so that no old drag is left for one assigned later.
    _inputDelta = engine::Vec3{0.f};
    if (!_humanControl) return;
    _humanControl->ForceBreak();
    _humanControl->Idle();
}

void HumanInputHandler::OnUpdatePosition() {
    if (_humanControl) _humanControl->UpdateCarPosition(_inputDelta);
}

// The driver is braked when its input is taken away, but unlike on release it is not told to idle
// and the drag is kept.
void HumanInputHandler::OnUnsubscribe() {
    if (_humanControl) _humanControl->ForceBreak();
}

}  // namespace game

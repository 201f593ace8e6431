#include "game/input/HumanInputHandler.h"

#include "game/progression/Resource.h"
#include "game/vehicles/HumanControl.h"

namespace game {

void HumanInputHandler::OnFirstFrame() {
    if (Resource::Instance) _drag.inputCamera = Resource::Instance->InputCamera();
}

void HumanInputHandler::OnMouseButtonDown(engine::Vec3 inputStartPos) {
    if (_drag.Down(inputStartPos) && _humanControl) _humanControl->Run();
}

void HumanInputHandler::OnMouseButtonHold(engine::Vec3 inputCurrentPos) {
    _drag.Hold(inputCurrentPos);
}

void HumanInputHandler::OnMouseButtonUp() {
    _drag.Up();
    if (!_humanControl) return;
    _humanControl->ForceBreak();
    _humanControl->Idle();
}

void HumanInputHandler::OnUpdatePosition() {
    if (_humanControl) _humanControl->UpdateCarPosition(_drag.inputDelta);
}

void HumanInputHandler::OnUnsubscribe() {
    if (_humanControl) _humanControl->ForceBreak();
}

}  // namespace game

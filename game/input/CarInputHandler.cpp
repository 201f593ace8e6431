#include "game/input/CarInputHandler.h"

#include "game/progression/Resource.h"

namespace game {

void CarInputHandler::OnFirstFrame() {
    if (Resource::Instance) _drag.inputCamera = Resource::Instance->InputCamera();
}

void CarInputHandler::OnMouseButtonDown(engine::Vec3 inputStartPos) {
    if (_drag.Down(inputStartPos)) OnInputDown.Invoke(_drag.startPoint);
}

void CarInputHandler::OnMouseButtonHold(engine::Vec3 inputCurrentPos) {
    _drag.Hold(inputCurrentPos);
}

void CarInputHandler::OnMouseButtonUp() {
    _drag.Up();
    OnInputUp.Invoke();
}

}  // namespace game

/*
 * Turns a touch into a drag on the ground: the press sets the anchor, holding updates the drag and
 * release zeroes it. Press and release raise their events at once, while the drag goes out through
 * OnUpdatePosition.
 */
#include "game/input/CarInputHandler.h"

#include "game/common/Resource.h"
#include "game/input/GroundDrag.h"

namespace game {

void CarInputHandler::OnFirstFrame() {
    if (Resource::Instance) inputCamera = Resource::Instance->InputCamera();
}

// Dereferences the camera unchecked, so callers test it first.
engine::Vec3 CarInputHandler::GetInputWorldPosition(engine::Vec3 input) const {
    return GroundPointUnder(*inputCamera, input);
}

void CarInputHandler::OnMouseButtonDown(engine::Vec3 inputStartPos) {
    if (!inputCamera) return;
    _startPoint = GetInputWorldPosition(inputStartPos);
    OnInputDown.Invoke(_startPoint);
}

void CarInputHandler::OnMouseButtonHold(engine::Vec3 inputCurrentPos) {
    if (inputCamera) _inputDelta = GroundDragDelta(_startPoint, GetInputWorldPosition(inputCurrentPos));
}

void CarInputHandler::OnMouseButtonUp() {
    // Cleared before the event, so listeners and the next update already see no drag.
    _inputDelta = engine::Vec3{0.f};
    OnInputUp.Invoke();
}

}  // namespace game

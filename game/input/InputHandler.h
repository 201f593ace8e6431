#pragma once
// A receiver of the pointer calls that InputControl dispatches.
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace game {

class InputHandler : public engine::Component {
public:
    virtual void OnMouseButtonDown(engine::Vec3 inputStartPos) = 0;
    virtual void OnMouseButtonHold(engine::Vec3 inputCurrentPos) = 0;
    virtual void OnMouseButtonUp() = 0;
    virtual void OnUpdatePosition() = 0;
    virtual void OnUnsubscribe() = 0;
};

}  // namespace game

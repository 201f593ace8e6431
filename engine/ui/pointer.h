#pragma once
// Pointer events of touch 0 as the UI delivers them, and the interface of the components that take
// them (Button, EventTrigger, or a game component of its own).
//
// A touch that begins over a pointer target goes to the nearest object at or above the target that has
// a receiver: it gets PointerDown. When the touch ends it gets PointerUp wherever the finger is, and
// PointerClick too if the finger is still over it. A touch that vanishes without ending (input switched
// off) gets PointerUp only.
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace engine {

class GameObject;
class Graphic;

enum class PointerEventType { Down, Up, Click };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    Vec2 position{0.f};          // screen pixels, origin bottom-left
    Vec2 pressPosition{0.f};     // where the touch began
    Handle<GameObject> pressed;  // the object that took the PointerDown
    Handle<Graphic> hit;         // the topmost target under the finger now, if any
};

// Mixed into a component to receive pointer events on its object.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine

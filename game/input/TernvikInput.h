#pragma once
// The first touch of the screen in the forms the input handlers want.
#include "engine/core/input.h"

namespace game {

class TernvikInput {
public:
    static bool GetPointer() { return TouchCount() > 0; }
    static int TouchCount() { return engine::Input::TouchCount(); }
    static engine::Touch GetTouch(int touchIndex) { return engine::Input::GetTouch(touchIndex); }
    static engine::Vec2 PointerPos() { return GetTouch(0).position; }
    static engine::Vec2 NormalizedPointerPos();
    static engine::Vec2 ViewportPointerPos();
    // Cancelled (4) when no finger is down.
    static int PointerPhase();
};

}  // namespace game

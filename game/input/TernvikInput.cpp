/*
 * Gives touch 0 as a phase or a position scaled to the screen, where a zero screen size yields
 * zero instead of a division by zero.
 */
#include "game/input/TernvikInput.h"

#include <algorithm>

namespace game {

engine::Vec2 TernvikInput::NormalizedPointerPos() {
    // Both axes share one divisor, which keeps directions true.
    float m = float(std::min(engine::Screen::Width(), engine::Screen::Height()));
    return m > 0.f ? PointerPos() / m : engine::Vec2{0.f};
}

engine::Vec2 TernvikInput::ViewportPointerPos() {
    engine::Vec2 p = PointerPos();
    float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    return {w > 0.f ? p.x / w : 0.f, h > 0.f ? p.y / h : 0.f};
}

int TernvikInput::PointerPhase() {
    if (TouchCount() == 0) return int(engine::TouchPhase::Canceled);
    return int(GetTouch(0).phase);
}

}  // namespace game

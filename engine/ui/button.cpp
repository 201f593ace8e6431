/*
 * Turns pointer callbacks into button events, with pressed_ pairing each release with an accepted
 * press.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && GroupsAllowInteraction(gameObject());
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    onPressed.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
    // Tests pressed_, not IsInteractable(), so switching interaction off mid-press still fires
    // onReleased.
    if (!pressed_) return;
    pressed_ = false;
    onReleased.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine

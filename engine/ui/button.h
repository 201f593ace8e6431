#pragma once
// A pressable control: pressed when a touch begins on it, released when that touch ends, clicked when
// it ends still over it. Only an interactable button reacts: its own flag on, and no canvas group above
// it switching interaction off. A press in progress is always released, so a press animation returns.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component, public PointerReceiver {
public:
    UIEvent<> onClick;
    UIEvent<> onPressed;
    UIEvent<> onReleased;

    // Click listeners.
    int AddListener(std::function<void()> fn) { return onClick.AddListener(std::move(fn)); }
    void RemoveListener(int id) { onClick.RemoveListener(id); }
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The flag, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine

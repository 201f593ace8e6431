#pragma once
// Calls listeners for chosen pointer events on its object: a list of entries, each an event type with
// its own listeners, called in entry order. Adding an entry keeps the ones already there, so two entries
// for the same type both run. Event triggers ignore canvas groups' interactable flag.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine {

class EventTrigger : public Component, public PointerReceiver {
public:
    struct Entry {
        PointerEventType type = PointerEventType::Down;
        UIEvent<const PointerEvent&> callback;
    };

    // Appends an empty entry for `type`.
    Entry& AddEntry(PointerEventType type);
    // Appends an entry for `type` with one listener.
    Entry& AddEntry(PointerEventType type, std::function<void(const PointerEvent&)> listener);
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

    void OnPointerDown(const PointerEvent& e) override { Fire(e); }
    void OnPointerUp(const PointerEvent& e) override { Fire(e); }
    void OnPointerClick(const PointerEvent& e) override { Fire(e); }

private:
    void Fire(const PointerEvent& e);
    std::vector<Entry> entries_;
};

}  // namespace engine

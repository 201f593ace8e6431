#include "engine/ui/event_trigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(PointerEventType type) {
    entries_.push_back(Entry{type, {}});
    return entries_.back();
}

EventTrigger::Entry& EventTrigger::AddEntry(PointerEventType type,
                                            std::function<void(const PointerEvent&)> listener) {
    Entry& e = AddEntry(type);
    e.callback.AddListener(std::move(listener));
    return e;
}

void EventTrigger::Fire(const PointerEvent& e) {
    // A listener may add entries: index (Invoke copies its listeners first), and stop at the entries
    // present when the event came.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (entries_[i].type == e.type) entries_[i].callback.Invoke(e);
}

}  // namespace engine

#pragma once
// A list of listeners called in the order they were added (button clicks, trigger entries).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners are copied along with their component when a UI object is cloned: capture Handles rather
// than raw pointers, so that a clone's listeners point into the clone.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener. Empty functions are ignored (id 0).
    int AddListener(Listener fn) {
        if (!fn) return 0;
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    // Calls every listener present when the call starts; a listener may add or remove listeners.
    void Invoke(Args... args) const {
        std::vector<Entry> copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id = 0;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine

#pragma once
// A multicast callback list: listeners run in the order they were added. Adding returns an id for
// removal, since std::function cannot be compared.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners are copied along with their component when an object is cloned: capture Handles rather
// than raw pointers, so that a clone's listeners point into the clone.
template <class... Args>
class Event {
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
    bool empty() const { return listeners_.empty(); }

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

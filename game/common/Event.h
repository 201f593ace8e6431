#pragma once
// A multicast callback list: listeners run in the order they were added. Adding returns an id for
// removal, since std::function cannot be compared.
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        entries_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    // A copy is walked, so a listener may add or remove listeners while the list is being told.
    void Invoke(Args... args) const {
        auto copy = entries_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }
    bool empty() const { return entries_.empty(); }
    int count() const { return int(entries_.size()); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int id = 0;
        Listener fn;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace game

#include "game/common/Delay.h"

#include <vector>

#include "engine/core/subsystem.h"
#include "engine/core/world.h"

namespace game {

namespace {

class DelayedCalls : public engine::Subsystem {
public:
    void Add(float seconds, std::function<void()> callback) {
        pending_.push_back({seconds, std::move(callback)});
    }

    void Animate(float, float unscaledDt) override {
        // Calls added by a callback wait for the next frame.
        std::vector<Call> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            it->remaining -= unscaledDt;
            if (it->remaining <= 1e-6f) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& c : due)
            if (c.callback) c.callback();
    }

private:
    struct Call {
        float remaining = 0.f;
        std::function<void()> callback;
    };
    std::vector<Call> pending_;
};

}  // namespace

void DelayedCallRealtime(float seconds, std::function<void()> callback) {
    engine::World::Current().EnsureSubsystem<DelayedCalls>().Add(seconds, std::move(callback));
}

}  // namespace game

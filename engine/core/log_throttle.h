#pragma once
// A repeated log line at most once a period: a fault that recurs every pass of a loop says so once a
// minute instead of filling the log.
#include <chrono>
#include <optional>

namespace engine {

class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;
    explicit LogThrottle(Clock::duration period = std::chrono::minutes(1)) : period_(period) {}

    // True when the line may be written now; counts the ones held back meanwhile.
    bool Ready(Clock::time_point now = Clock::now()) {
        if (last_ && now - *last_ < period_) {
            ++held_;
            return false;
        }
        last_ = now;
        return true;
    }
    // Lines held back since the last one written, and starts counting again.
    int TakeHeld() {
        int n = held_;
        held_ = 0;
        return n;
    }

private:
    Clock::duration period_;
    std::optional<Clock::time_point> last_;
    int held_ = 0;
};

}  // namespace engine

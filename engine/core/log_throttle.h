#pragma once
// A repeated log line at most once a period: a fault that recurs every pass of a loop says so once a
// minute instead of filling the log.
#include <chrono>

namespace engine {

class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;
    explicit LogThrottle(Clock::duration period = std::chrono::minutes(1)) : period_(period) {}

    // True when the line may be written now; counts the ones held back meanwhile.
    bool Ready(Clock::time_point now = Clock::now()) {
        if (written_ && now - last_ < period_) {
            ++held_;
            return false;
        }
        last_ = now;
        written_ = true;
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
    // A flag beside a plain time rather than an optional: GCC takes an optional's value as maybe
    // uninitialised once this is inlined into a long function.
    Clock::time_point last_{};
    bool written_ = false;
    int held_ = 0;
};

}  // namespace engine

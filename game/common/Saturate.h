#pragma once
// Saved counters are 32-bit; sums of them are made in 64 bits and held at the 32-bit ends instead
// of wrapping round to the other sign.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline int Saturated(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game

#pragma once
// Where a neighbouring tile lies, in world directions: left is -x, right +x, back -z, forward +z.
#include <cstdint>

namespace game {

enum class NeighborPosition : int32_t {
    none = 0,
    leftBack = 1,
    leftForward = 2,
    left = 3,
    rightBack = 4,
    rightForward = 5,
    right = 6,
    back = 7,
    forward = 8,
};

}  // namespace game

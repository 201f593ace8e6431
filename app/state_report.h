#pragma once
// The game's state when a run ends, as one JSON object for black-box checks (--state-out):
//   {"location": L, "day": D, "money": M,
//    "crane": {"position": [x,y,z], "forward": [x,y,z], "up": [x,y,z]},
//    "pieces": {"active": n, "passive": n, "onMagnet": n, "delivered": n, "outsideOpenGround": n}}
// Location and day count from 1, as the pilot's log lines do; the pieces are the current day's.
// What the run never built (the proving ground has no yard) reads null.
#include <string>

namespace app {

std::string DescribeState();

}  // namespace app

#include "engine/core/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FrameClock::Advance(double seconds) {
    if (!(seconds > 0.0)) return 0;
    pending_ += seconds;
    // A hair of slack, so that a display whose period adds up to whole frames (30 Hz: two) steps them
    // on time despite rounding.
    double due = std::floor(pending_ / kFrameSeconds + 1e-6);
    if (due > double(kMaxFramesPerDraw)) {
        pending_ = 0.0;
        return kMaxFramesPerDraw;
    }
    pending_ = std::max(0.0, pending_ - due * kFrameSeconds);
    return int(due);
}

}  // namespace engine

#pragma once
// Turns the time a display takes into whole game frames of a fixed length: the game steps the same
// way at 30, 60 or 144 Hz, or in a slow window, and the renderer draws between the last two frames
// by the share of a frame that real time has run into the next one.
#include <cstdint>

namespace engine {

class FrameClock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // More frames than this for one display frame (a stall, a breakpoint, a dragged window) are
    // dropped: the game slows down instead of catching up in one giant burst.
    static constexpr int kMaxFramesPerDraw = 6;

    // Adds the real seconds since the last call; returns the game frames due now.
    int Advance(double seconds);
    // How far real time has run into the next game frame, in [0, 1).
    float blend() const { return float(pending_ / kFrameSeconds); }
    // Forgets time owed (after a pause): the next frame starts afresh.
    void Reset() { pending_ = 0.0; }

private:
    double pending_ = 0.0;
};

}  // namespace engine

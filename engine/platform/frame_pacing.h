#pragma once
// Waiting out the rest of a display frame when vsync does not pace the loop.

namespace engine {

// Returns at Window::Now() >= `when`: sleeps most of the way, then spins the last millisecond, since a
// sleep may overshoot by that much.
void WaitUntil(double when);

}  // namespace engine

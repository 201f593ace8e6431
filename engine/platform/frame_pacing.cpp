/*
 * Blocks the calling thread until Window::Now() reaches a given time; a time already past returns
 * at once.
 */
#include "engine/platform/frame_pacing.h"

#include <chrono>
#include <thread>

#include "engine/platform/window.h"

namespace engine {

void WaitUntil(double when) {
    double left = when - Window::Now();
    if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
    while (Window::Now() < when) {
    }
}

}  // namespace engine

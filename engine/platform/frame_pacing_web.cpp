#include <emscripten.h>

#include "engine/platform/frame_pacing.h"
#include "engine/platform/window.h"

namespace engine {

void WaitUntil(double when) {
    // The page's only thread: the rest of the frame goes back to the browser rather than to a spin.
    double left = when - Window::Now();
    if (left > 0.0) emscripten_sleep(unsigned(left * 1000.0));
}

}  // namespace engine

#pragma once
// The game window's size, place and fullscreen state, kept in the save store between runs.
#include "app/options.h"
#include "engine/platform/window.h"

namespace app {

// The window to open: the remembered one, unless the command line names a size.
engine::WindowSettings RememberedWindow(const Options& options);
// Keeps the window's current state for the next run (written with the frame's other changes).
void RememberWindow(const engine::Window& window);

}  // namespace app

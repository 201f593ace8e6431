#pragma once
// Runs the game: data directory, log file, save store, content, main scene, frame loop, shutdown.
#include "app/options.h"

namespace app {

// Returns the process exit code. Every failure before the first frame is one line on stderr.
int Run(const Options& options);

}  // namespace app

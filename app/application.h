#pragma once
// Runs the game: data directory, log file, save store, content, main scene, frame loop, shutdown.
#include <memory>

#include "app/options.h"

namespace app {

// Returns the process exit code. Every failure before the first frame is one line on stderr.
// Loops until the run is over; SIGTERM and SIGINT end it as its last frame would.
int Run(const Options& options);

// The same run for a host that calls each display frame itself (a browser's animation frames):
// everything a run holds lives here from Start to Finish, not on a stack.
class Session {
public:
    // `hostPaced`: Step is called once a display frame and must never block (no pacing sleep, and a
    // pause is waited out one display frame at a time).
    explicit Session(const Options& options, bool hostPaced = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Everything before the first frame. False when the run ended there; Finish gives its code.
    bool Start();
    // One display frame; false once the run is over.
    bool Step();
    // The pilot's verdict, the screenshot and state file, shutdown and the last commit; the exit code.
    int Finish();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

}  // namespace app

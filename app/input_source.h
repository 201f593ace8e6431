#pragma once
// Where each game frame's input comes from: the replay, the pilot, or the player's devices. One
// sample a game frame, however many of them a display frame holds, so replays count game frames.
#include <optional>

#include "app/autoplay/pilot.h"
#include "engine/core/input.h"
#include "engine/platform/replay.h"

namespace engine {
class Window;
}

namespace app {

class InputSource {
public:
    // `devices` is the player's window; null when nobody plays (headless).
    InputSource(std::optional<engine::ReplayInput> replay, std::optional<autoplay::Pilot> pilot,
                const engine::Window* devices);

    // The sample for the next game frame.
    engine::RawInput Next();
    // The pilot reached its end (or gave up): the run should end.
    bool pilotFinished() const { return pilot_ && pilot_->finished(); }
    bool pilotFailed() const { return pilot_ && pilot_->failed(); }

private:
    std::optional<engine::ReplayInput> replay_;
    std::optional<autoplay::Pilot> pilot_;
    const engine::Window* devices_;
};

}  // namespace app

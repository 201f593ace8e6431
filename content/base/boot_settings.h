#pragma once
// What a content load is told by the executable.
#include <string>

namespace content {

struct BootSettings {
    std::string contentDir;  // content/data
    std::string dataDir;     // where saves and the outbox live
    bool showFps = false;    // the frame-rate readout
    bool mute = false;       // no sound at all
};

}  // namespace content

#pragma once
// What the executable asks of the content layer: load and check the data, register scene builders
// and templates, build the main scene.
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// Broken content: the message names the file and what is wrong with it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BootSettings {
    std::string contentDir;  // content/data
    std::string dataDir;     // where saves and the outbox live
    bool showFps = false;    // the frame-rate readout
    bool mute = false;       // no sound at all
};

struct ContentPart;
// Every subsystem's content part, in the order they load.
std::vector<ContentPart> PartsInLoadOrder();
// Loads and validates every data file, registers builders and templates. Throws ContentError.
void Load(const BootSettings& settings);
// Builds the main scene into the current world.
void BuildMainScene();
// Builds the proving ground instead: the extra vehicles' scene, with no days or locations.
void BuildProvingGround();

}  // namespace content

#pragma once
// What the executable asks of the content layer: load and check the data, register scene builders
// and templates, build the main scene.
#include <string>
#include <vector>

#include "content/base/boot_settings.h"
#include "content/base/content_error.h"

namespace content {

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

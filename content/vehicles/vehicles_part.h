#pragma once
// The player's cranes: their data, their templates, and the player's list of them.
#include <string>

#include "content/base/parts.h"

namespace engine {
class Camera;
}
namespace game {
class Resource;
}

namespace content {

ContentPart VehiclesPart();

// Name of the template of crane `index` of cranes.json.
std::string CraneTemplateName(size_t index);
// Registers one template per crane of Cranes().
void RegisterCraneTemplates();
// The one-shot bursts of a model change and of a level gained, and handing them to the Resource.
void RegisterCraneEffects();
void UseCraneEffects(game::Resource& resource);
// The still camera that drags are measured through (never draws).
engine::Camera* BuildInputCamera();

}  // namespace content

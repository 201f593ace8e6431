#pragma once
// The player's cranes: their data, their templates, and the player's list of them.
#include <string>

#include "content/parts.h"

namespace content {

ContentPart VehiclesPart();

// Name of the template of crane `index` of cranes.json.
std::string CraneTemplateName(size_t index);
// Registers one template per crane of Cranes().
void RegisterCraneTemplates();

}  // namespace content

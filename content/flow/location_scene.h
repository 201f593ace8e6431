#pragma once
// A location scene: its settings at the root with the three days, the ground controller, the
// environment and the camera's start point for the day-change look-around.
#include "content/base/parts.h"

namespace content {

void BuildFlowLocationScene(LocationSceneBuild& build);
// The weather templates the locations refer to.
void RegisterWeatherTemplates();

}  // namespace content

#pragma once
// The main scene: the game's singletons, the camera rig, and the canvas with its panels.
#include "content/base/parts.h"

namespace content {

void BuildFlowMainScene(MainSceneBuild& build);

}  // namespace content

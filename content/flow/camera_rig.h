#pragma once
// The camera rig of the main scene: the rig the game camera moves, the child camera holding the
// view offsets, and the day's confetti burst it plays.
#include "content/flow/flow_data.h"

namespace engine {
class Camera;
}

namespace content {

// Builds the rig and returns the camera that draws the game.
engine::Camera* BuildCameraRig(const FlowTuning& t);

}  // namespace content

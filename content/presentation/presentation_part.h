#pragma once
// The presentation's content: the HUD and indicators, the tutorial hand, the frame-rate readout, the
// graphics profiles, the camera's portrait fit and the game's synthesized sounds.
#include "content/base/parts.h"
#include "engine/core/game_object.h"

namespace content {

ContentPart PresentationPart();

// The frame-rate readout (when asked for) on `canvas` and the adaptive graphics profiles: every
// scene that renders has them, the game's main scene and the proving ground alike.
void BuildFrameRateWatch(engine::GameObject* canvas);

}  // namespace content

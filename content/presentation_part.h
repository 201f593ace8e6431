#pragma once
// The presentation's content: the HUD and indicators, the tutorial hand, the frame-rate readout, the
// graphics profiles, the camera's portrait fit and the game's synthesized sounds.
#include "content/parts.h"

namespace content {

ContentPart PresentationPart();

}  // namespace content

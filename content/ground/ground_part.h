#pragma once
// The yard's content: every location's ground tiles with their edge-piece and decoration
// templates, the unlock markers, the rows of props along curves and the surroundings.
#include "content/base/parts.h"

namespace content {

ContentPart GroundPart();

}  // namespace content

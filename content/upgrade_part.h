#pragma once
// The upgrades' content: the level tables given to the pad, the pad in the main scene, and the
// upgrade panel's button, tiles and cards.
#include "content/parts.h"

namespace content {

ContentPart UpgradesPart();

}  // namespace content

#pragma once
// The proving ground: a scene of its own for the vehicles that take control by themselves.
#include "content/base/parts.h"

namespace content {

// Loads and checks proving.json (after the cranes, whose templates it parks one of).
ContentPart ProvingPart();

}  // namespace content

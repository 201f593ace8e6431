#pragma once
// The pause and settings panel of the main scene, on a canvas of its own above everything else.
#include "content/base/parts.h"

namespace content {

ContentPart PausePart();

}  // namespace content

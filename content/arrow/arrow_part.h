#pragma once
// The arrow indicator of the main scene: a flat arrow with an outline, handed to the player.
#include <memory>

#include "content/arrow/arrow_data.h"
#include "content/base/parts.h"
#include "engine/render/mesh.h"

namespace content {

ContentPart ArrowPart();

// A flat arrow pointing along +z from the origin: shaft, then head.
std::shared_ptr<engine::Mesh> BuildArrowMesh(const ArrowData& data);

}  // namespace content

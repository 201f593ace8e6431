#pragma once
// The arrow that points the player to the shredder or the upgrade pad, as arrow.json sets it.
#include <string>

#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

struct ArrowData {
    engine::Color indicatorColor = engine::Color::White();  // the player's colour for plain requests
    engine::Vec2 distanceRange{4.f, 24.f};                  // near, far; far > near >= 0
    engine::Vec2 scaleRange{1.f, 0.7f};                     // size at far, size at near
    float height = 0.3f;                                    // above the followed crane's origin
    float offset = 2.4f;              // from the crane's centre to the arrow's tail, at size 1
    float thickness = 0.24f;          // before the halved height of the distance scaling
    engine::Vec2 shaft{0.55f, 0.9f};  // width, length
    engine::Vec2 head{1.4f, 1.1f};    // width, length
    engine::Color bodyTint = engine::Color::White();  // darkens the target colour on the body, not the rim
    float outlineWidth = 0.09f;
};

ArrowData LoadArrowData(const std::string& contentDir);
const ArrowData& Arrow();
void SetArrow(ArrowData data);

}  // namespace content

#pragma once
// Two colours, top and bottom, of a generated gradient picture (location icons, loading splashes,
// junk icons, the upgrade button's crane pictures).
#include "engine/core/color.h"

namespace content {

struct Gradient {
    engine::Color top = engine::Color::White();
    engine::Color bottom = engine::Color::White();
};

}  // namespace content

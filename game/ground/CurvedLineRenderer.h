#pragma once
// Settings for drawing a line along a curve in the authoring tools; nothing happens at run time.
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"

namespace game {

class CurvedLineRenderer : public engine::Component {
public:
    int density = 20;
    bool lock_Y = true;
    engine::Handle<engine::Curve> curve;
    engine::Handle<engine::LineRenderer> lineRend;
    engine::Vec3 point{0.f};
    float percent = 0.f;
};

}  // namespace game

#pragma once
// One arrow target: where to point and in which colour.
#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class ArrowIndicatorParameter {
public:
    ArrowIndicatorParameter() = default;
    ArrowIndicatorParameter(engine::Color color, engine::Transform* point) : _color(color), _point(point) {}

    engine::Color Color() const { return _color; }
    engine::Transform* Point() const { return _point.Get(); }

private:
    engine::Color _color = engine::Color::White();
    engine::Handle<engine::Transform> _point;
};

}  // namespace game

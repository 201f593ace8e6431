#pragma once
// The root of a UI: a screen-sized rectangle drawn over the 3D scene, its children in sibling order
// (later siblings on top). Canvases are drawn in order of sortOrder, then of when they were enabled.
//
// The scale factor turns canvas units into screen pixels. With a reference resolution the UI is
// authored for that screen size and scales with the real one: the factor blends the width ratio and
// the height ratio by `match` (0 = follow the width, 1 = follow the height), geometrically, so that a
// screen twice as wide and twice as high doubles it. Without one it is a constant (1 by default).
#include "engine/core/component.h"
#include "engine/ui/rect2d.h"

namespace engine {

class Canvas : public Component {
public:
    void SetReferenceResolution(Vec2 resolution, float match = 0.5f);
    void SetConstantScale(float scaleFactor);
    Vec2 referenceResolution() const { return d_.referenceResolution; }
    float match() const { return d_.match; }

    // From the current screen size (engine::Screen) each time it is asked.
    float scaleFactor() const;
    // The whole screen in canvas units: (0, 0) to screen size / scale factor.
    Rect2D canvasRect() const;

    int sortOrder() const { return d_.sortOrder; }
    void SetSortOrder(int order) { d_.sortOrder = order; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Data {
        Vec2 referenceResolution{0.f};  // zero: constant scale
        float match = 0.5f;
        float constantScale = 1.f;
        int sortOrder = 0;
    } d_;
};

}  // namespace engine

#pragma once
// The root of a UI: a screen-sized rectangle drawn over the 3D scene, its children in sibling order
// (later siblings on top). Canvases are drawn in order of sortOrder, then of when they were enabled.
//
// The scale factor turns canvas units into screen pixels. With a reference resolution the UI is
// authored for that screen size and scales with the real one: the factor blends the width ratio and
// the height ratio by `match` (0 = follow the width, 1 = follow the height), geometrically, so that a
// screen twice as wide and twice as high doubles it. Without one it is a constant (1 by default).
//
// A fitted resolution instead keeps the whole reference rectangle on every screen: turned upright on an
// upright screen, it is scaled to fit inside, so the canvas is at least that large in both directions
// whatever the screen's shape. A UI laid out for both the reference and its upright twin then holds on
// wide, narrow, tall and square screens alike.
//
// A minimum scale keeps small text legible on a small window. Below it the canvas is smaller than the
// UI was laid out for; the first frame that happens says so in the log, once.
#include "engine/core/component.h"
#include "engine/ui/rect2d.h"

namespace engine {

class Canvas : public Component {
public:
    void SetReferenceResolution(Vec2 resolution, float match = 0.5f);
    void SetFitResolution(Vec2 resolution);
    void SetConstantScale(float scaleFactor);
    void SetMinScale(float scale) { d_.minScale = scale; }
    float minScale() const { return d_.minScale; }
    Vec2 referenceResolution() const { return d_.referenceResolution; }
    float match() const { return d_.match; }
    bool fitted() const { return d_.fit; }

    // From the current screen size (engine::Screen) each time it is asked.
    float scaleFactor() const;
    // The factor the screen size asks for, before the minimum scale.
    float naturalScaleFactor() const;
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
        bool fit = false;
        float minScale = 0.f;
        float constantScale = 1.f;
        int sortOrder = 0;
    } d_;
    mutable bool reportedSmall_ = false;
};

}  // namespace engine

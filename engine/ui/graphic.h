#pragma once
// Base of everything a UI object draws: a colour (its alpha is the graphic's opacity), and whether the
// pointer can hit it. A graphic is a pointer target over its whole rectangle whatever it draws, so a
// graphic that draws nothing (HitArea) still catches touches.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/overlay.h"
#include "engine/ui/rect2d.h"

namespace engine {

// What a graphic needs to draw itself: its rectangle on screen and the alpha of the groups above it.
struct GraphicDrawContext {
    Rect2D screenRect;        // pixels, origin bottom-left
    Vec2 pixelsPerUnit{1.f};  // screen pixels per canvas unit along x and y (scale factor and scales)
    bool flipX = false, flipY = false;  // a negative scale mirrors the graphic
    float groupAlpha = 1.f;
};

class Graphic : public Component {
public:
    Color color() const { return d_.color; }
    void SetColor(Color c) { d_.color = c; }
    float alpha() const { return d_.color.a; }
    void SetAlpha(float a) { d_.color.a = a; }
    // On by default.
    bool raycastTarget() const { return d_.raycastTarget; }
    void SetRaycastTarget(bool on) { d_.raycastTarget = on; }

    // Appends the graphic's quads, back to front. Called only for enabled graphics on active objects.
    // `out` already holds everything drawn below: append, never clear. A graphic that appends nothing
    // is invisible and still a pointer target.
    virtual void AddQuads(const GraphicDrawContext& ctx, OverlayBatch& out) const = 0;

protected:
    // The colour with the group alpha applied.
    Color Tinted(const GraphicDrawContext& ctx) const {
        return d_.color.WithAlpha(d_.color.a * ctx.groupAlpha);
    }

private:
    struct Data {
        Color color = Color::White();
        bool raycastTarget = true;
    } d_;
};

// A graphic that draws nothing: an invisible touch area over its rectangle.
class HitArea : public Graphic {
public:
    void AddQuads(const GraphicDrawContext&, OverlayBatch&) const override {}
};

}  // namespace engine

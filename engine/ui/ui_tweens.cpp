/*
 * Each function hands Property a target, a getter, a setter, an end value and a duration, and
 * returns the resulting Tween so the caller can chain more settings onto it. The rectangle
 * functions add a second binding to the transform before returning.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine::tween {

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
    // The lambdas outlive this call, so they copy the pointer; capturing the local by reference
    // would dangle. They do not keep the component alive.
    CanvasGroup* g = &group;
    return Property(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Property(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween ColorTo(Graphic& graphic, Color color, float duration) {
    // The end colour carries its own alpha, so a FadeTo running on the same graphic writes opacity
    // too.
    Graphic* g = &graphic;
    return Property(
        g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, color, duration);
}

Tween FillTo(Image& image, float amount, float duration) {
    Image* i = &image;
    return Property(
        i, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, amount, duration);
}

Tween AnchorMoveTo(UIRect& rect, Vec2 position, float duration) {
    UIRect* r = &rect;
    return Property(
               r, [r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, position,
               duration)
        .BindTo(&rect.transform());
}

Tween AnchorMoveXTo(UIRect& rect, float x, float duration) {
    UIRect* r = &rect;
    return Property(
               r, [r] { return r->anchoredPosition().x; },
               [r](float v) {
                   // The other axis is read anew at each step, so an AnchorMoveYTo running
                   // alongside keeps its progress: with y now at 40, a step to x = 100 writes
                   // {100, 40}.
                   r->SetAnchoredPosition({v, r->anchoredPosition().y});
               },
               x, duration)
        .BindTo(&rect.transform());
}

Tween AnchorMoveYTo(UIRect& rect, float y, float duration) {
    UIRect* r = &rect;
    return Property(
               r, [r] { return r->anchoredPosition().y; },
               [r](float v) {
                   r->SetAnchoredPosition({r->anchoredPosition().x, v});
               },
               y, duration)
        .BindTo(&rect.transform());
}

Tween SizeTo(UIRect& rect, Vec2 size, float duration) {
    UIRect* r = &rect;
    return Property(
               r, [r] { return r->sizeDelta(); }, [r](Vec2 s) { r->SetSizeDelta(s); }, size, duration)
        .BindTo(&rect.transform());
}

}  // namespace engine::tween

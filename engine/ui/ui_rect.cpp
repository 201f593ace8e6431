/*
 * Resolves a UI object's rectangle by climbing to the nearest canvas and laying out back down,
 * carrying the unscaled rectangle and the map to the screen side by side. An active child of an
 * enabled row takes its place from the row, other children with a UIRect from their anchors.
 * Nothing is cached here: each query recomputes the chain, so the setters have nothing to
 * invalidate.
 */
#include "engine/ui/ui_rect.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/row_layout.h"

namespace engine {

void UIRect::SetOffsetMin(Vec2 v) {
    // Read before sizeDelta changes, as offsetMax is derived from it. With pivot 0.5, position 0
    // and size 100, setting -30 gives size 80 and position 10, and the upper corner stays at 50.
    Vec2 keep = offsetMax();
    d_.sizeDelta = keep - v;
    d_.anchoredPosition = v + d_.sizeDelta * d_.pivot;
}

void UIRect::SetOffsetMax(Vec2 v) {
    Vec2 keep = offsetMin();
    d_.sizeDelta = v - keep;
    d_.anchoredPosition = keep + d_.sizeDelta * d_.pivot;
}

// The pivot is left alone: with zero size and position both offsets are zero whatever it is.
void UIRect::Stretch() {
    d_.anchorMin = Vec2{0.f};
    d_.anchorMax = Vec2{1.f};
    d_.anchoredPosition = Vec2{0.f};
    d_.sizeDelta = Vec2{0.f};
}

void UIRect::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    d_.anchorMin = d_.anchorMax = d_.pivot = anchor;
    d_.sizeDelta = size;
    d_.anchoredPosition = position;
}

Rect2D UIRect::RectIn(const Rect2D& parent) const {
    Vec2 size = parent.size();
    return {parent.min + d_.anchorMin * size + offsetMin(), parent.min + d_.anchorMax * size + offsetMax()};
}

namespace {

// The rectangle of child `index` of `parent`, given the parent's rectangle.
Rect2D ChildRect(const GameObject& parent, const GameObject& child, const Rect2D& parentRect) {
    const HorizontalRow* row = parent.GetComponent<HorizontalRow>();
    if (row && row->enabled() && child.activeSelf()) {
        std::vector<Rect2D> rects;
        row->Arrange(parent.transform(), parentRect, rects);
        return rects[size_t(child.transform().GetSiblingIndex())];
    }
    const UIRect* r = child.GetComponent<UIRect>();
    return r ? r->RectIn(parentRect) : parentRect;
}

}  // namespace

// The pivot lands where the parent's map puts it: under a parent scale of 2, a 10..30 span with
// pivot 0.5 and local scale 0.5 is drawn at 30..50, still centred on 40.
UIPlacement ChildPlacement(const UIPlacement& parent, const Rect2D& rect, Vec2 pivot, Vec3 localScale) {
    return {rect,
            parent.toScreen.ScaledAbout(rect.min + rect.size() * pivot, Vec2{localScale.x, localScale.y})};
}

UIPlacement ChildPlacement(const UIPlacement& parent, const GameObject& child, const Rect2D& rect) {
    const UIRect* r = child.GetComponent<UIRect>();
    return ChildPlacement(parent, rect, r ? r->pivot() : Vec2{0.5f}, child.transform().localScale());
}

UIPlacement PlaceUIObject(const GameObject& obj) {
    // Checked before the parent, so a nested canvas starts a fresh coordinate space.
    if (const Canvas* c = obj.GetComponent<Canvas>())
        return {c->canvasRect(), Affine2D::Scaling(c->scaleFactor())};
    const Transform* parent = obj.transform().parent();
    if (!parent) {
        // Outside any canvas: laid out against an empty rectangle at the origin.
        const UIRect* r = obj.GetComponent<UIRect>();
        return {r ? r->RectIn(Rect2D{}) : Rect2D{}, Affine2D{}};
    }
    UIPlacement p = PlaceUIObject(parent->gameObject());
    return ChildPlacement(p, obj, ChildRect(parent->gameObject(), obj, p.rect));
}

Rect2D UIRect::rect() const {
    // Layout ignores scales, so only the rectangles of the chain matter.
    const GameObject& obj = gameObject();
    if (const Canvas* c = obj.GetComponent<Canvas>()) return c->canvasRect();
    const Transform* parent = obj.transform().parent();
    if (!parent) return RectIn(Rect2D{});
    return ChildRect(parent->gameObject(), obj, PlaceUIObject(parent->gameObject()).rect);
}

Rect2D UIRect::screenRect() const {
    UIPlacement p = PlaceUIObject(gameObject());
    return p.toScreen.Apply(p.rect);
}

Canvas* UIRect::canvas() const {
    Canvas* found = nullptr;
    // Goes on past the first canvas found, so the outermost one wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine

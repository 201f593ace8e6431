#pragma once
// The rectangle of a UI object: where it sits inside its parent's rectangle.
//
// Every UI object below a Canvas carries one. The parent's rectangle gives two anchor points
// (anchorMin and anchorMax, fractions of the parent's size); the object's corners sit at
//   lower-left  = parent.min + anchorMin * parent.size + offsetMin
//   upper-right = parent.min + anchorMax * parent.size + offsetMax
// The stored values are anchoredPosition (the pivot's offset from the pivot-weighted anchor point) and
// sizeDelta (how much larger the rectangle is than the anchor area); the corner offsets are derived
// from them and setting one corner keeps the other in place. A parent with a HorizontalRow places its
// children instead of their anchors.
//
// Units are canvas units (screen pixels divided by the canvas's scale factor). The object's transform
// local scale scales it and its children about its pivot when drawn and hit-tested; rect() ignores that
// scale, as layout does. The transform's position and rotation are not used by the UI.
#include "engine/core/component.h"
#include "engine/ui/rect2d.h"

namespace engine {

class Canvas;
class GameObject;

class UIRect : public Component {
public:
    Vec2 anchorMin() const { return d_.anchorMin; }
    void SetAnchorMin(Vec2 a) { d_.anchorMin = a; }
    Vec2 anchorMax() const { return d_.anchorMax; }
    void SetAnchorMax(Vec2 a) { d_.anchorMax = a; }
    void SetAnchors(Vec2 min, Vec2 max) { d_.anchorMin = min, d_.anchorMax = max; }
    // Fraction of the rectangle that stays put when its size changes; also the centre of its scaling.
    Vec2 pivot() const { return d_.pivot; }
    void SetPivot(Vec2 p) { d_.pivot = p; }
    Vec2 anchoredPosition() const { return d_.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { d_.anchoredPosition = p; }
    Vec2 sizeDelta() const { return d_.sizeDelta; }
    void SetSizeDelta(Vec2 s) { d_.sizeDelta = s; }

    // Lower-left corner relative to the lower-left anchor, upper-right corner relative to the upper-right.
    Vec2 offsetMin() const { return d_.anchoredPosition - d_.sizeDelta * d_.pivot; }
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const { return d_.anchoredPosition + d_.sizeDelta * (Vec2{1.f} - d_.pivot); }
    void SetOffsetMax(Vec2 v);

    // Fills the parent: anchors at its corners, corner offsets zero.
    void Stretch();
    // Anchors and pivot at one point of the parent (fractions), with the given size and position.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = Vec2{0.f});

    // The rectangle this object would have inside a parent rectangle.
    Rect2D RectIn(const Rect2D& parent) const;
    // The laid-out rectangle in canvas units, from the canvas's lower-left corner, ignoring scales.
    Rect2D rect() const;
    float width() const { return rect().width(); }
    float height() const { return rect().height(); }
    // Where the rectangle is drawn, in screen pixels from the lower-left corner, scales included.
    Rect2D screenRect() const;
    // The root canvas above this object, or null.
    Canvas* canvas() const;

private:
    struct Data {
        Vec2 anchorMin{0.5f};
        Vec2 anchorMax{0.5f};
        Vec2 pivot{0.5f};
        Vec2 anchoredPosition{0.f};
        Vec2 sizeDelta{100.f};
    } d_;
};

// Placement of one UI object: its laid-out rectangle and the map from that rectangle's space to the
// screen. Shared by rect queries, drawing and hit-testing so that all three agree.
struct UIPlacement {
    Rect2D rect;
    Affine2D toScreen;
};

// The placement of any object in a UI tree (objects without a UIRect take their parent's rectangle).
UIPlacement PlaceUIObject(const GameObject& obj);
// A child's placement from its parent's; `rect` is the child's laid-out rectangle, scaled by the child's
// local scale about its pivot.
UIPlacement ChildPlacement(const UIPlacement& parent, const GameObject& child, const Rect2D& rect);
UIPlacement ChildPlacement(const UIPlacement& parent, const Rect2D& rect, Vec2 pivot, Vec3 localScale);

}  // namespace engine

#pragma once
// UI rectangles and font sizes as the content files write them, read and checked the same way in
// every file that places labels on a canvas.
#include "engine/core/vector.h"

namespace content {

class Field;

// Where a UI rectangle sits in its parent: its anchors (one point, or a stretch from anchorMin to
// anchorMax), pivot, offset from the anchors and size (added to the stretch), in canvas units.
struct RectLayout {
    engine::Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.f}, size{0.f};
};

// Whether a rectangle may stretch; boxes whose builders take `size` as the rectangle's own size
// must sit at one point.
enum class RectForm { PointOrStretch, Point };

// {"anchor": [x, y]} for a point, or {"anchorMin": ..., "anchorMax": ...} for a stretch; anchors and
// pivot as fractions of the parent, a positive size where the anchors meet.
RectLayout ReadRect(const Field& f, RectForm form = RectForm::PointOrStretch);

// A rectangle's own width and height in canvas units, both positive.
engine::Vec2 ReadSize(const Field& f);

// A label's size in canvas units. Below 8 the canvas's legible floor (minTextPixels over the
// smallest label) would keep the whole UI from shrinking to the screen; above 200 one line is more
// than a quarter of the reference height.
constexpr float kMinFontSize = 8.f, kMaxFontSize = 200.f;
float ReadFontSize(const Field& f);

}  // namespace content

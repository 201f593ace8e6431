/*
 * Turns JSON fields into checked layout values. A bad value fails on the field that holds it, so
 * the error names the exact path, and a caller only gets a layout that passed all the checks.
 */
#include "content/base/ui_layout.h"

#include "content/base/json_util.h"

namespace content {

namespace {

engine::Vec2 ReadFraction(const Field& f) {
    engine::Vec2 v = f.Vec2();
    if (v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) f.Fail("expected fractions from 0 to 1");
    return v;
}

}  // namespace

RectLayout ReadRect(const Field& f, RectForm form) {
    // A stretch where a point is required gets its own message; otherwise the reader would only
    // report a missing anchor.
    RectLayout r;
    if (form == RectForm::Point && !f.Has("anchor") && f.Has("anchorMin"))
        f["anchorMin"].Fail("expected one \"anchor\" point here, not a stretch");
    if (f.Has("anchor") || form == RectForm::Point) {
        // A single anchor wins if both forms are written, and setting both corners equal is what
        // marks a point for the size check below.
        r.anchorMin = r.anchorMax = ReadFraction(f["anchor"]);
    } else {
        r.anchorMin = ReadFraction(f["anchorMin"]);
        r.anchorMax = ReadFraction(f["anchorMax"]);
        if (r.anchorMin.x > r.anchorMax.x || r.anchorMin.y > r.anchorMax.y)
            f["anchorMax"].Fail("expected anchorMax at or above anchorMin");
    }
    r.pivot = ReadFraction(f["pivot"]);
    r.position = f["position"].Vec2();
    r.size = f["size"].Vec2();
    // Along a stretch the size adds to the anchors' span (and may shrink it); on a point it is the size.
    if ((r.anchorMin.x == r.anchorMax.x && r.size.x <= 0.f) ||
        (r.anchorMin.y == r.anchorMax.y && r.size.y <= 0.f))
        f["size"].Fail("expected a positive size where the anchors meet");
    // Each axis is judged alone: anchors from 0 to 1 in x accept a width of -40, while equal y
    // anchors still need a positive height.
    return r;
}

engine::Vec2 ReadSize(const Field& f) {
    engine::Vec2 v = f.Vec2();
    if (v.x <= 0.f || v.y <= 0.f) f.Fail("expected a positive size");
    return v;
}

float ReadFontSize(const Field& f) {
    return f.Number(kMinFontSize, kMaxFontSize);
}

}  // namespace content

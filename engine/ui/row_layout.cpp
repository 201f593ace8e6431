/*
 * Turns the widths of a row's active children into rectangles in two passes: the first adds up
 * widths and gaps, which fixes where the row starts, and the second steps a cursor across it.
 */
#include "engine/ui/row_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void HorizontalRow::Arrange(const Transform& parent, const Rect2D& parentRect,
                            std::vector<Rect2D>& out) const {
    const auto& kids = parent.children();
    // An inactive child without a UIRect keeps this default.
    out.assign(kids.size(), parentRect);
    Rect2D inner{parentRect.min + Vec2{paddingLeft, paddingBottom},
                 parentRect.max - Vec2{paddingRight, paddingTop}};

    float total = 0.f;
    int placed = 0;
    for (const Transform* k : kids) {
        if (!k->gameObject().activeSelf()) continue;
        const UIRect* r = k->gameObject().GetComponent<UIRect>();
        total += r ? r->sizeDelta().x : 0.f;
        ++placed;
    }
    // Gaps fall only between children: three 50 wide with spacing 10 total 170, so centred in an
    // inner width of 300 they start at 65.
    if (placed > 1) total += spacing * float(placed - 1);

    float x = inner.min.x;
    if (alignment == RowAlignment::Center) x = inner.center().x - total * 0.5f;
    if (alignment == RowAlignment::Right) x = inner.max.x - total;

    for (size_t i = 0; i < kids.size(); ++i) {
        const GameObject& child = kids[i]->gameObject();
        const UIRect* r = child.GetComponent<UIRect>();
        if (!child.activeSelf()) {
            if (r) out[i] = r->RectIn(parentRect);
            continue;
        }
        Vec2 size = r ? r->sizeDelta() : Vec2{0.f};
        float h = stretchHeight ? inner.height() : size.y;
        float y = inner.center().y - h * 0.5f;
        out[i] = Rect2D{{x, y}, {x + size.x, y + h}};
        x += size.x + spacing;
    }
}

}  // namespace engine

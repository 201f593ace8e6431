#pragma once
// Places a UI object's active children side by side, left to right in sibling order, instead of by
// their anchors. Each child keeps the width and height of its sizeDelta and is centred vertically in
// the row (or stretched to the row's height). Used for rows of tiles and markers.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect2d.h"

namespace engine {

class Transform;

enum class RowAlignment { Left, Center, Right };

class HorizontalRow : public Component {
public:
    float spacing = 0.f;
    float paddingLeft = 0.f, paddingRight = 0.f, paddingTop = 0.f, paddingBottom = 0.f;
    RowAlignment alignment = RowAlignment::Left;
    bool stretchHeight = false;

    // The rectangle of every child of `parent` (one per child, in sibling order) inside parentRect.
    // Inactive children take no room and keep the rectangle of their own anchors.
    void Arrange(const Transform& parent, const Rect2D& parentRect, std::vector<Rect2D>& out) const;
};

}  // namespace engine

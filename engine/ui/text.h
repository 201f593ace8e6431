#pragma once
// A text label: a string drawn in DejaVu Sans inside the object's rectangle, aligned within it. The
// colour's alpha is the label's opacity. Lines break only at '\n'; text wider than the rectangle runs
// past its edges rather than being cut.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    const std::string& text() const { return d_.text; }
    void SetText(std::string text) { d_.text = std::move(text); }
    // Height of a line's em box, in canvas units.
    float fontSize() const { return d_.fontSize; }
    void SetFontSize(float size) { d_.fontSize = size; }
    TextAlign alignment() const { return d_.alignment; }
    void SetAlignment(TextAlign a) { d_.alignment = a; }
    bool bold() const { return d_.bold; }
    void SetBold(bool on) { d_.bold = on; }

    // Width of the widest line and height of all lines, in canvas units (zero without a font).
    Vec2 preferredSize() const;

    void AddQuads(const GraphicDrawContext& ctx, OverlayBatch& out) const override;

private:
    struct Data {
        std::string text;
        float fontSize = 24.f;
        TextAlign alignment = TextAlign::MiddleCenter;
        bool bold = false;
    } d_;
    // The glyph quads of the last draw, reused while nothing that places them changes (most labels
    // stay put for many frames, and laying out text is the costly part of drawing a screen).
    struct Layout {
        std::string text;
        float pixelSize = 0.f;
        TextAlign alignment = TextAlign::MiddleCenter;
        bool bold = false;
        Rect2D box;
        std::vector<OverlayQuad> quads;
    };
    mutable Layout layout_;
};

}  // namespace engine

/*
 * Splits a label into lines, positions its glyphs and emits one textured quad per visible glyph.
 * The same layout routine serves measuring, which throws the glyphs away, and drawing, which
 * stores them in layout_. Drawing repeats the layout only when the text, pixel size, alignment,
 * weight or box differs from the stored one; colour is applied afterwards, so a fade reuses the
 * stored quads.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine {

namespace {

struct Line {
    size_t begin = 0, end = 0;
    float width = 0.f;
};

// Lays the text out in pixels of `px` inside `box`, calling place(glyph, quad rect) for every visible
// glyph. Returns the size of the whole block.
template <class Place>
Vec2 LayoutGlyphs(Font& font, const std::vector<uint32_t>& cps, float px, TextAlign align, const Rect2D& box,
                  Place place) {
    Font::Atlas& atlas = font.AtlasFor(px);
    // The atlas may have another pixel size than the one asked for, so its metrics are scaled: a
    // 32 pixel atlas used for 24 gives 0.75.
    float k = px / float(atlas.pixelSize);
    auto advanceOf = [&](uint32_t cp) { return atlas.glyphs[size_t(Font::GlyphIndex(cp))].advance * k; };

    std::vector<Line> lines(1);
    for (size_t i = 0; i < cps.size(); ++i) {
        Line& line = lines.back();
        if (cps[i] == '\n') {
            // Set before push_back, which can move the vector and leave `line` dangling.
            line.end = i;
            lines.push_back({i + 1, i + 1, 0.f});
            continue;
        }
        if (i > line.begin) line.width += font.Kerning(cps[i - 1], cps[i], px);
        line.width += advanceOf(cps[i]);
        line.end = i + 1;
    }

    float ascent = atlas.ascent * k, descent = atlas.descent * k;
    float lineHeight = (atlas.ascent - atlas.descent + atlas.lineGap) * k;
    float blockHeight = lineHeight * float(lines.size() - 1) + ascent - descent;
    float blockWidth = 0.f;
    for (auto& l : lines) blockWidth = std::max(blockWidth, l.width);

    // Relies on the order of TextAlign: LowerCenter is 7, giving row 2 and column 1.
    int row = int(align) / 3, column = int(align) % 3;
    float top = row == 0   ? box.max.y
                : row == 1 ? box.center().y + blockHeight * 0.5f
                           : box.min.y + blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = column == 0   ? box.min.x
                  : column == 1 ? box.center().x - line.width * 0.5f
                                : box.max.x - line.width;
        // Whole pixels keep small labels crisp.
        float pen = std::round(x);
        float baseline = std::round(top - ascent - lineHeight * float(li));
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += font.Kerning(cps[i - 1], cps[i], px);
            const Font::Glyph& g = atlas.glyphs[size_t(Font::GlyphIndex(cps[i]))];
            if (g.max.x > g.min.x && g.max.y > g.min.y)
                place(atlas, g,
                      Rect2D{{pen + g.min.x * k, baseline + g.min.y * k},
                             {pen + g.max.x * k, baseline + g.max.y * k}});
            pen += g.advance * k;
        }
    }
    return {blockWidth, blockHeight};
}

}  // namespace

Vec2 Text::preferredSize() const {
    Font* font = Font::Get(d_.bold);
    if (!font || d_.text.empty() || d_.fontSize <= 0.f) return Vec2{0.f};
    // Measured at fontSize as if one canvas unit were one pixel; the empty box affects where
    // glyphs go, not the size returned.
    return LayoutGlyphs(*font, DecodeUtf8(d_.text), d_.fontSize, d_.alignment, Rect2D{},
                        [](const Font::Atlas&, const Font::Glyph&, const Rect2D&) {});
}

void Text::AddQuads(const GraphicDrawContext& ctx, OverlayBatch& out) const {
    Color c = Tinted(ctx);
    if (c.a <= 0.f || d_.text.empty()) return;
    // Glyph size follows the vertical scale alone.
    float px = d_.fontSize * std::fabs(ctx.pixelsPerUnit.y);
    if (px < 1.f) return;
    Layout& l = layout_;
    // A fresh layout has pixel size 0, which px cannot equal here, so the first draw fills it.
    if (l.text != d_.text || l.pixelSize != px || l.alignment != d_.alignment || l.bold != d_.bold ||
        l.box != ctx.screenRect) {
        Font* font = Font::Get(d_.bold);
        // Leaves the stored keys untouched, so the next draw tries again.
        if (!font) return;
        l.text = d_.text;
        l.pixelSize = px;
        l.alignment = d_.alignment;
        l.bold = d_.bold;
        l.box = ctx.screenRect;
        l.quads.clear();
        LayoutGlyphs(*font, DecodeUtf8(d_.text), px, d_.alignment, ctx.screenRect,
                     [&](Font::Atlas& atlas, const Font::Glyph& g, const Rect2D& r) {
                         OverlayQuad q;
                         q.min = r.min;
                         q.max = r.max;
                         q.uvMin = g.uvMin;
                         q.uvMax = g.uvMax;
                         q.texture = atlas.texture;
                         l.quads.push_back(q);
                     });
    }
    for (OverlayQuad q : l.quads) {
        q.color = c;
        out.Add(q);
    }
}

}  // namespace engine

/*
 * Draws into a packed array of 8-bit RGB rows, top row first, held in memory until it is written
 * out as a PNG. Shapes reduce to filled boxes, and boxes and glyphs alike reach the pixels through
 * one blending step that clips to the canvas. Nothing is layered, so later calls paint over
 * earlier ones and call order decides what shows. Text is sampled from a font atlas and needs the
 * same width measurement that callers can use for layout.
 */
#include "tools/plot_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace tools {

// Sizes below 1 become 1, so the buffer is never empty. It starts black, and a translucent
// background would mix with that black.
PlotCanvas::PlotCanvas(int width, int height, engine::Color background)
    : width_(std::max(1, width)), height_(std::max(1, height)), rgb_(size_t(width_) * size_t(height_) * 3) {
    Box(0, 0, width_, height_, background);
}

void PlotCanvas::Blend(int x, int y, engine::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(coverage * c.a, 0.f, 1.f);
    uint8_t* p = &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    const float channel[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // The stored pixel has no alpha of its own: white under black at a = 0.5 gives 127.5,
        // stored as 128.
        float v = float(p[i]) / 255.f * (1.f - a) + channel[i] * a;
        p[i] = uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    }
}

void PlotCanvas::Box(int x0, int y0, int x1, int y1, engine::Color color) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) Blend(x, y, color, 1.f);
}

void PlotCanvas::Frame(int x0, int y0, int x1, int y1, int t, engine::Color color) {
    Box(x0, y0, x1, y0 + t, color);
    Box(x0, y1 - t, x1, y1, color);
    // The sides stop short of the top and bottom bars so that a translucent colour is not blended
    // twice at the corners.
    Box(x0, y0 + t, x0 + t, y1 - t, color);
    Box(x1 - t, y0 + t, x1, y1 - t, color);
}

void PlotCanvas::HorizontalLine(int x0, int x1, int y, engine::Color color) {
    // Box excludes its far edge, so the + 1 keeps both ends: 5 to 2 fills columns 2 to 5.
    Box(std::min(x0, x1), y, std::max(x0, x1) + 1, y + 1, color);
}

void PlotCanvas::VerticalLine(int x, int y0, int y1, engine::Color color) {
    Box(x, std::min(y0, y1), x + 1, std::max(y0, y1) + 1, color);
}

float PlotCanvas::TextWidth(const std::string& text, float pixelSize, bool bold) const {
    engine::Font* font = engine::Font::Get(bold);
    if (!font) return 0.f;
    engine::Font::Atlas& atlas = font->AtlasFor(pixelSize);
    float scale = pixelSize / float(atlas.pixelSize);
    float w = 0.f;
    for (uint32_t cp : engine::DecodeUtf8(text))
        w += atlas.glyphs[size_t(engine::Font::GlyphIndex(cp))].advance * scale;
    return w;
}

bool PlotCanvas::Text(int x, int baseline, const std::string& text, float pixelSize, engine::Color color,
                      Align align, bool bold) {
    engine::Font* font = engine::Font::Get(bold);
    if (!font) return false;
    engine::Font::Atlas& atlas = font->AtlasFor(pixelSize);
    float scale = pixelSize / float(atlas.pixelSize);
    float pen = float(x);
    // With x = 100 and a width of 40, Centre starts at 80 and Right at 60.
    if (align != Align::Left) pen -= TextWidth(text, pixelSize, bold) * (align == Align::Centre ? 0.5f : 1.f);
    for (uint32_t cp : engine::DecodeUtf8(text)) {
        const engine::Font::Glyph& g = atlas.glyphs[size_t(engine::Font::GlyphIndex(cp))];
        // Glyph boxes are y up from the baseline; the atlas's row 0 is its bottom.
        float gx0 = pen + g.min.x * scale, gx1 = pen + g.max.x * scale;
        float gy0 = float(baseline) - g.max.y * scale, gy1 = float(baseline) - g.min.y * scale;
        for (int py = int(std::floor(gy0)); py < int(std::ceil(gy1)); ++py) {
            for (int px = int(std::floor(gx0)); px < int(std::ceil(gx1)); ++px) {
                float fu = (float(px) + 0.5f - gx0) / std::max(1e-3f, gx1 - gx0);
                // Measured up from the bottom edge to match the atlas: for a box from 10 to 20,
                // row 10 gives 0.95. The 1e-3 floor avoids dividing by zero on empty glyphs.
                float fv = (gy1 - float(py) - 0.5f) / std::max(1e-3f, gy1 - gy0);
                if (fu < 0.f || fu > 1.f || fv < 0.f || fv > 1.f) continue;
                // A coordinate of exactly 1 would index one past the last column, hence the clamp.
                int ax = std::clamp(int((g.uvMin.x + fu * (g.uvMax.x - g.uvMin.x)) * float(atlas.width)), 0,
                                    atlas.width - 1);
                int ay = std::clamp(int((g.uvMin.y + fv * (g.uvMax.y - g.uvMin.y)) * float(atlas.height)), 0,
                                    atlas.height - 1);
                float coverage =
                    float(atlas.texture->pixels()[size_t(ay) * size_t(atlas.width) + size_t(ax)]) / 255.f;
                if (coverage > 0.f) Blend(px, py, color, coverage);
            }
        }
        pen += g.advance * scale;
    }
    return true;
}

void PlotCanvas::Save(const std::string& path) const {
    engine::WritePng(path, width_, height_, rgb_);
}

}  // namespace tools

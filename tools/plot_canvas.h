#pragma once
// A small RGB picture to draw charts into: filled boxes, lines and text, saved as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace tools {

class PlotCanvas {
public:
    enum class Align { Left, Centre, Right };

    PlotCanvas(int width, int height, engine::Color background);

    // Pixels from the top-left corner; boxes include x0, y0 and exclude x1, y1.
    void Box(int x0, int y0, int x1, int y1, engine::Color color);
    void Frame(int x0, int y0, int x1, int y1, int thickness, engine::Color color);
    void HorizontalLine(int x0, int x1, int y, engine::Color color);
    void VerticalLine(int x, int y0, int y1, engine::Color color);
    // `baseline` is the text's baseline row; false when the font cannot be loaded.
    bool Text(int x, int baseline, const std::string& text, float pixelSize, engine::Color color,
              Align align = Align::Left, bool bold = false);
    float TextWidth(const std::string& text, float pixelSize, bool bold = false) const;

    // Throws engine::RenderError naming the file.
    void Save(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Blend(int x, int y, engine::Color color, float coverage);

    int width_, height_;
    std::vector<uint8_t> rgb_;
};

}  // namespace tools

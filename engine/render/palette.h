#pragma once
// A 10 x 10 palette of colour cells. Cell (x, y), x and y from 1 to 10, is read at the texture
// coordinate (0.1 x, 0.1 y) - exactly on a cell edge, so the texture is laid out half a cell shifted
// (20 x 20 texels, each cell on both sides of its coordinate) and sampled nearest: rounding either
// way still lands on the same cell.
#include <array>
#include <memory>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

class Palette {
public:
    static constexpr int kCells = 10;
    // The coordinate that shows cell (x, y).
    static Vec2 CellUv(int x, int y) { return {0.1f * float(x), 0.1f * float(y)}; }
    // cells[(y - 1) * 10 + (x - 1)] is the colour of cell (x, y).
    static std::shared_ptr<Texture> MakeTexture(const std::array<Color, 100>& cells);
    // A generated palette: hue runs along x, lightness along y.
    static std::array<Color, 100> DefaultColors();
    static std::shared_ptr<Texture> DefaultTexture();
};

}  // namespace engine

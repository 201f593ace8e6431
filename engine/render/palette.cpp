/*
 * Builds the palette texture and a default set of colours. Each cell covers a 2 x 2 block of
 * texels, shifted by one so that its coordinate falls in the middle of the block.
 */
#include "engine/render/palette.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
uint8_t Byte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255.f));
}

// Hue is a fraction of a full turn, not degrees. For h = 0, s = 0.65, l = 0.5, a is 0.325, giving
// red 0.825 and green and blue 0.175.
Color Hsl(float h, float s, float l) {
    auto f = [&](float n) {
        float k = std::fmod(n + h * 12.f, 12.f);
        float a = s * std::min(l, 1.f - l);
        return l - a * std::max(-1.f, std::min({k - 3.f, 9.f - k, 1.f}));
    };
    return {f(0.f), f(8.f), f(4.f), 1.f};
}
}  // namespace

std::shared_ptr<Texture> Palette::MakeTexture(const std::array<Color, 100>& cells) {
    constexpr int size = kCells * 2;
    std::vector<uint8_t> px(size * size * 4);
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            // Texels 2c-1 and 2c hold cell c; texel 0 is where coordinate 1.0 wraps to (cell 10).
            int cx = tx == 0 ? kCells : (tx + 1) / 2;
            // Coordinate 0.3 lies at 0.3 * 20 = 6, the edge between texels 5 and 6, and both give
            // cell 3 here.
            int cy = ty == 0 ? kCells : (ty + 1) / 2;
            const Color& c = cells[size_t((cy - 1) * kCells + (cx - 1))];
            uint8_t* p = &px[size_t(ty * size + tx) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    return Texture::Create(size, size, px.data(), TextureFilter::Nearest);
}

std::array<Color, 100> Palette::DefaultColors() {
    std::array<Color, 100> out;
    for (int y = 1; y <= kCells; ++y)
        for (int x = 1; x <= kCells; ++x) {
            // Rows run from lightness 0.2 at y = 1 to 0.8 at y = 10. Hue stops at 8/9 in column 9,
            // short of the full turn that would repeat red.
            float l = 0.2f + 0.6f * float(y - 1) / float(kCells - 1);
            // The last column is a grey ramp: scrap is mostly metal.
            Color c = x == kCells ? Color{l, l, l, 1.f} : Hsl(float(x - 1) / float(kCells - 1), 0.65f, l);
            out[size_t((y - 1) * kCells + (x - 1))] = c;
        }
    return out;
}

std::shared_ptr<Texture> Palette::DefaultTexture() {
    static std::shared_ptr<Texture> t = MakeTexture(DefaultColors());
    return t;
}

}  // namespace engine

/*
 * Saves the last drawn frame as a PNG by reading it back, turning it upright and dropping its
 * alpha.
 */
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"

namespace engine {

void Renderer::SaveScreenshot(const std::string& path) const {
    int w = width(), h = height();
    // Checked first, as the row addressing below needs at least one pixel.
    if (w <= 0 || h <= 0) throw RenderError(path + ": no frame has been drawn to save");
    std::vector<uint8_t> rgba = ReadPixels();
    // PNG rows run top-down and a screenshot has no transparency.
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        // In a frame 720 high, output row 0 comes from row 719.
        const uint8_t* src = &rgba[size_t(h - 1 - y) * size_t(w) * 4];
        uint8_t* dst = &rgb[size_t(y) * size_t(w) * 3];
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    WritePng(path, w, h, rgb);
}

}  // namespace engine

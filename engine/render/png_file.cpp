// The one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/render/png_file.h"

#include <stb/stb_image_write.h>

#include "engine/render/renderer.h"

namespace engine {

void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3)
        throw RenderError(path + ": no picture to write");
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
        throw RenderError(path + ": cannot write the picture");
}

void WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        throw RenderError(path + ": no picture to write");
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        throw RenderError(path + ": cannot write the picture");
}

}  // namespace engine

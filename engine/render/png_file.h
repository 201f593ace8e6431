#pragma once
// PNG files from 8-bit RGB pixels: screenshots and the tools' pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgb` holds `height` rows of `width` pixels, the top row first. Throws RenderError naming the file.
void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
// The same from RGBA pixels, the alpha kept.
void WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine

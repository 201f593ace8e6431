#pragma once
// The look and captions of the pause and settings panel, loaded and checked once from pause.json.
#include <array>
#include <string>
#include <vector>

#include "content/presentation/presentation_data.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

struct PauseLook {
    RectLayout box;  // at one point
    engine::Vec2 rowSize{440.f, 56.f};
    float spacing = 10.f, titleFont = 44.f, font = 28.f;
    std::string title;
    // In the panel's row order: resume, sound, volume, graphics, fullscreen, quit.
    std::array<std::string, 6> rows;
    std::string on, off, automatic;
    std::vector<std::string> graphicsNames;
    engine::Color shade, back, row, selected, text, value;
};

// Reads pause.json below `contentDir`. Throws ContentError naming the file and the field.
PauseLook LoadPauseLook(const std::string& contentDir);

}  // namespace content

#pragma once
// A screenshot read back as RGB pixels, and colour shares over it.
#include <cmath>
#include <filesystem>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace e2e {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool Load(const std::filesystem::path& file) {
        int n = 0;
        unsigned char* p = stbi_load(file.c_str(), &w, &h, &n, 3);
        if (!p) return false;
        px.assign(p, p + size_t(w * h * 3));
        stbi_image_free(p);
        return true;
    }
    // Share of pixels within `tol` of the colour.
    float Share(int r, int g, int b, int tol) const {
        size_t hits = 0;
        for (size_t i = 0; i + 2 < px.size(); i += 3)
            if (std::abs(px[i] - r) <= tol && std::abs(px[i + 1] - g) <= tol &&
                std::abs(px[i + 2] - b) <= tol)
                ++hits;
        return float(hits) / float(w * h);
    }
};

}  // namespace e2e

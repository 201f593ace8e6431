#pragma once
// Textures owned by the renderer. Creating one needs no GL context: pixels are kept and uploaded when
// a renderer draws them first, so headless runs and tests can build textures freely.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };

class Texture : public Object {
public:
    // RGBA8 pixels, row 0 at the bottom.
    static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba,
                                           TextureFilter filter = TextureFilter::Linear);
    // White texels with the given alpha (one byte a texel, row 0 at the bottom): glyph atlases. Drawn
    // as Create's white RGBA would be, at a quarter of the memory here and in the driver.
    static std::shared_ptr<Texture> CreateCoverage(int width, int height, const uint8_t* alpha,
                                                   TextureFilter filter = TextureFilter::Linear);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFilter filter() const { return filter_; }
    // Whether the texels are alpha only (CreateCoverage).
    bool coverage() const { return channels_ == 1; }
    // RGBA8, or one alpha byte a texel for a coverage texture.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Replaces a region (x, y from the bottom-left) with RGBA texels (a coverage texture keeps their
    // alpha); the renderer re-uploads before the next draw.
    void Update(int x, int y, int w, int h, const uint8_t* rgba);
    uint64_t revision() const { return revision_; }
    // Whether every texel is fully opaque (looked at once per revision).
    bool opaque() const;

    // Renderer-side name of the uploaded texture; 0 until uploaded.
    uint32_t gpuName = 0;
    uint64_t gpuRevision = 0;
    uint64_t gpuEpoch = 0;  // renderer generation the name belongs to (see gpu_resource.h)

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    int channels_ = 4;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    mutable uint64_t opaqueRevision_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace engine

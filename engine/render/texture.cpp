/*
 * Holds texels in main memory, four bytes each or one for coverage, with a revision that tells
 * readers when they changed. Both factories start from opaque white and copy the caller's bytes
 * over it. Update writes in place and raises the revision, which makes opaque() drop its cached
 * answer.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gpu_resource.h"

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba, TextureFilter filter) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = std::max(width, 1);
    t->height_ = std::max(height, 1);
    t->filter_ = filter;
    t->pixels_.assign(size_t(t->width_) * size_t(t->height_) * 4, 255);
    // With a null source or a size below 1 the white fill stays; otherwise the clamped size equals
    // the caller's, so the source must hold width * height * 4 bytes.
    if (rgba && width > 0 && height > 0) std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
    return t;
}

std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height, const uint8_t* alpha,
                                                 TextureFilter filter) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = std::max(width, 1);
    t->height_ = std::max(height, 1);
    t->filter_ = filter;
    t->channels_ = 1;
    t->pixels_.assign(size_t(t->width_) * size_t(t->height_), 255);
    if (alpha && width > 0 && height > 0) std::memcpy(t->pixels_.data(), alpha, t->pixels_.size());
    return t;
}

Texture::~Texture() {
    GpuNames names;
    names.a = gpuName;
    names.epoch = gpuEpoch;
    gpu::ReleaseTexture(names);
}

bool Texture::opaque() const {
    if (opaqueRevision_ != revision_) {
        opaqueRevision_ = revision_;
        opaque_ = true;
        const size_t step = size_t(channels_);
        // Alpha is a texel's last byte: indices 3, 7, 11 for RGBA, every index for coverage.
        for (size_t i = step - 1; i < pixels_.size() && opaque_; i += step) opaque_ = pixels_[i] == 255;
    }
    return opaque_;
}

void Texture::Update(int x, int y, int w, int h, const uint8_t* rgba) {
    // Clip the region to the texture; rows outside are skipped.
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // The source row stride is the unclipped w: with x = -1 and w = 3, columns 1 and 2
            // land on texels 0 and 1.
            const uint8_t* src = rgba + (size_t(row) * size_t(w) + size_t(col)) * 4;
            uint8_t* dst = &pixels_[(size_t(ty) * size_t(width_) + size_t(tx)) * size_t(channels_)];
            if (channels_ == 1)
                *dst = src[3];
            else
                std::memcpy(dst, src, 4);
        }
    }
    ++revision_;
}

}  // namespace engine

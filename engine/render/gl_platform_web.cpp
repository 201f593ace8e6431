#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/gl_platform.h"

namespace engine::gl {

namespace {
constexpr const char* kDesktopVersion = "#version 330 core\n";
// Instance texels per row of the 2D texture that stands in for a buffer texture.
constexpr int kRowTexels = 1024;
constexpr int kRowShift = 10;
static_assert(1 << kRowShift == kRowTexels);
}  // namespace

int ContextVersion() {
    // WebGL 2 offers what the renderer uses of OpenGL 3.3, in its ES forms.
    return glGetString(GL_VERSION) ? 33 : 0;
}

std::string ShaderSource(GLenum type, const char* source) {
    if (std::strncmp(source, kDesktopVersion, std::strlen(kDesktopVersion)) != 0) return source;
    std::string s =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n"
        "precision highp sampler2DShadow;\n";
    if (type == GL_VERTEX_SHADER)
        s += "uniform highp sampler2D uInstances;\n"
             "vec4 InstanceTexel(int i) { return texelFetch(uInstances, ivec2(i & " +
             std::to_string(kRowTexels - 1) + ", i >> " + std::to_string(kRowShift) + "), 0); }\n";
    return s + (source + std::strlen(kDesktopVersion));
}

struct InstanceStore::Data {
    GLuint texture = 0;
    int rows = 0;  // of the texture as allocated
    std::vector<unsigned char> staging;
};

InstanceStore::InstanceStore() : d_(new Data) {
    glGenTextures(1, &d_->texture);
    glBindTexture(GL_TEXTURE_2D, d_->texture);
    // Float textures cannot be filtered in WebGL 2; texelFetch needs no filter but a complete texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    maxTexels_ = size_t(kRowTexels) * size_t(std::max(side, 0));
}

InstanceStore::~InstanceStore() {
    glDeleteTextures(1, &d_->texture);
    delete d_;
}

namespace {
constexpr size_t kRowBytes = kRowTexels * 4 * sizeof(float);
}

void* InstanceStore::Begin(size_t bytes) {
    // Whole rows go up: the last one is padded.
    size_t rows = std::max<size_t>((bytes + kRowBytes - 1) / kRowBytes, 1);
    d_->staging.assign(rows * kRowBytes, 0);
    return d_->staging.data();
}

void InstanceStore::Finish() {
    int rows = int(d_->staging.size() / kRowBytes);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, d_->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (rows > d_->rows) {
        d_->rows = std::max(rows, d_->rows * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, d_->rows, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, rows, GL_RGBA, GL_FLOAT, d_->staging.data());
    glActiveTexture(GL_TEXTURE0);
}

void SetShadowMapEdges() {
    // No border colour in WebGL 2, nor needed: the lookup tests the map's bounds itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadCoverage(int width, int height, const unsigned char* alpha) {
    // WebGL 2 has no texture swizzle: the texels go up as white RGBA, the expanded copy only for the upload.
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4, 255);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) rgba[i * 4 + 3] = alpha[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine::gl

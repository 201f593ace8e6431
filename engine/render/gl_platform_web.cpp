#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/gl_platform.h"

namespace engine::gl {

namespace {
constexpr const char* kDesktopVersion = "#version 330 core\n";
}  // namespace

int ContextVersion() {
    // WebGL 2 offers what the renderer uses of OpenGL 3.3, in its ES forms.
    return glGetString(GL_VERSION) ? 33 : 0;
}

std::string ShaderSource(GLenum, const char* source) {
    if (std::strncmp(source, kDesktopVersion, std::strlen(kDesktopVersion)) != 0) return source;
    std::string s =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n"
        "precision highp sampler2DShadow;\n";
    return s + (source + std::strlen(kDesktopVersion));
}

struct InstanceStore::Data {
    GLuint buffer = 0;
    std::vector<unsigned char> staging;
};

InstanceStore::InstanceStore() : d_(new Data) {
    glGenBuffers(1, &d_->buffer);
}

InstanceStore::~InstanceStore() {
    glDeleteBuffers(1, &d_->buffer);
    delete d_;
}

GLuint InstanceStore::buffer() const {
    return d_->buffer;
}

void* InstanceStore::Begin(size_t bytes) {
    d_->staging.resize(std::max<size_t>(bytes, 1));
    return d_->staging.data();
}

void InstanceStore::Finish() {
    // A fresh store each frame, data and all, in one call.
    glBindBuffer(GL_ARRAY_BUFFER, d_->buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d_->staging.size()), d_->staging.data(), GL_STREAM_DRAW);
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

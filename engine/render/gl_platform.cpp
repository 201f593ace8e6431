/*
 * Desktop side of the renderer's platform layer: context version, shader preambles, instance data
 * and texture set-up. Each frame InstanceStore::Begin hands out memory to fill, and Finish sends
 * it and binds it where the InstanceTexel function added by ShaderSource reads it. Both need the
 * current GL context.
 */
#include "engine/render/gl_platform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::gl {

namespace {
constexpr const char* kDesktopVersion = "#version 330 core\n";
}

int ContextVersion() {
    // Without a current context glGetString answers nothing.
    if (!glGetString(GL_VERSION)) return 0;
    return epoxy_gl_version();
}

std::string ShaderSource(GLenum type, const char* source) {
    // Other shader types, and sources that do not begin with exactly this line, pass through
    // unchanged.
    if (type != GL_VERTEX_SHADER || std::strncmp(source, kDesktopVersion, std::strlen(kDesktopVersion)) != 0)
        return source;
    // GLSL wants #version first, so the declarations go right after it.
    return std::string(kDesktopVersion) +
           "uniform samplerBuffer uInstances;\n"
           "vec4 InstanceTexel(int i) { return texelFetch(uInstances, i); }\n" +
           (source + std::strlen(kDesktopVersion));
}

struct InstanceStore::Data {
    GLuint buffer = 0, texture = 0;
    size_t capacity = 0;
    // Set only between a Begin that could map the buffer and its Finish.
    void* mapped = nullptr;
    std::vector<unsigned char> fallback;
};

InstanceStore::InstanceStore() : d_(new Data) {
    glGenBuffers(1, &d_->buffer);
    glGenTextures(1, &d_->texture);
    GLint texels = 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
    maxTexels_ = size_t(std::max(texels, 0));
}

InstanceStore::~InstanceStore() {
    glDeleteBuffers(1, &d_->buffer);
    glDeleteTextures(1, &d_->texture);
    delete d_;
}

void* InstanceStore::Begin(size_t bytes) {
    glBindBuffer(GL_TEXTURE_BUFFER, d_->buffer);
    if (bytes > d_->capacity) {
        // At least doubling keeps slow growth from reallocating every frame: with 1000 bytes held,
        // a request for 1200 allocates 2000.
        d_->capacity = std::max(bytes, d_->capacity * 2);
        glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(d_->capacity), nullptr, GL_STREAM_DRAW);
    }
    // Invalidated, the store is fresh (last frame's draws keep theirs) and nothing waits.
    d_->mapped = glMapBufferRange(GL_TEXTURE_BUFFER, 0, GLsizeiptr(std::max<size_t>(bytes, 1)),
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!d_->mapped) {
        // A map the driver refuses still gets the frame's data, through a copy.
        d_->fallback.resize(bytes);
        return d_->fallback.data();
    }
    return d_->mapped;
}

void InstanceStore::Finish() {
    // Other code may have bound another buffer since Begin.
    glBindBuffer(GL_TEXTURE_BUFFER, d_->buffer);
    if (d_->mapped)
        glUnmapBuffer(GL_TEXTURE_BUFFER);
    else if (!d_->fallback.empty())
        glBufferSubData(GL_TEXTURE_BUFFER, 0, GLsizeiptr(d_->fallback.size()), d_->fallback.data());
    // The pointer from Begin must not be written to after this.
    d_->mapped = nullptr;
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_BUFFER, d_->texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, d_->buffer);
    glActiveTexture(GL_TEXTURE0);
}

void SetShadowMapEdges() {
    // The lookup tests the map's bounds itself: a border colour costs a software rasteriser a choice
    // per filtered texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadCoverage(int width, int height, const unsigned char* alpha) {
    // Red, the only stored channel, is read as alpha and the colours as one: a byte of 128 samples
    // as (1, 1, 1, 0.502).
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
}

}  // namespace engine::gl

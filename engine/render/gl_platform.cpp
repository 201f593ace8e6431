#include "engine/render/gl_platform.h"

#include <algorithm>
#include <vector>

namespace engine::gl {

int ContextVersion() {
    // Without a current context glGetString answers nothing.
    if (!glGetString(GL_VERSION)) return 0;
    return epoxy_gl_version();
}

std::string ShaderSource(GLenum, const char* source) {
    return source;
}

struct InstanceStore::Data {
    GLuint buffer = 0;
    size_t capacity = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> fallback;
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
    glBindBuffer(GL_ARRAY_BUFFER, d_->buffer);
    if (bytes > d_->capacity) {
        d_->capacity = std::max(bytes, d_->capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d_->capacity), nullptr, GL_STREAM_DRAW);
    }
    // Invalidated, the store is fresh (last frame's draws keep theirs) and nothing waits.
    d_->mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(std::max<size_t>(bytes, 1)),
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    d_->fallback.clear();
    if (!d_->mapped) {
        // A map the driver refuses still gets the frame's data, through a copy.
        d_->fallback.resize(bytes);
        return d_->fallback.data();
    }
    return d_->mapped;
}

void InstanceStore::Finish() {
    glBindBuffer(GL_ARRAY_BUFFER, d_->buffer);
    if (d_->mapped)
        glUnmapBuffer(GL_ARRAY_BUFFER);
    else if (!d_->fallback.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(d_->fallback.size()), d_->fallback.data());
    d_->mapped = nullptr;
}

void SetShadowMapEdges() {
    // The lookup tests the map's bounds itself: a border colour costs a software rasteriser a choice
    // per filtered texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadCoverage(int width, int height, const unsigned char* alpha) {
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
}

}  // namespace engine::gl

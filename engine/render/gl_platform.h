#pragma once
// What differs between desktop OpenGL 3.3 and WebGL 2 (internal to engine/render). gl_platform.cpp
// is the desktop's, gl_platform_web.cpp the browser's; the build takes one.
#include <cstddef>
#include <string>

#include "engine/render/gl_api.h"

namespace engine::gl {

// The current context's version as major * 10 + minor in desktop terms (what it can do of
// OpenGL 3.3), 0 without a context.
int ContextVersion();

// The shader source for this context: the leading "#version 330 core" line becomes this
// platform's version line and precisions.
std::string ShaderSource(GLenum type, const char* source);

// The frame's per-vertex instance data (see gl::DrawGroup), one buffer written whole each frame:
// mapped on the desktop, staged and sent in one call in WebGL 2 (which cannot map a buffer).
class InstanceStore {
public:
    InstanceStore();
    ~InstanceStore();
    InstanceStore(const InstanceStore&) = delete;
    InstanceStore& operator=(const InstanceStore&) = delete;

    // Room for this frame's `bytes`, written in place and sent in one piece at Finish: many small
    // uploads cost a driver more than the bytes.
    void* Begin(size_t bytes);
    void Finish();
    GLuint buffer() const;

private:
    struct Data;
    Data* d_;
};

// Shadow maps: outside the map nothing is in shadow.
void SetShadowMapEdges();

// Uploads alpha-only texels to the bound 2D texture so that it samples as white RGBA with that
// alpha: one byte a texel where the context can swizzle, expanded to RGBA where it cannot.
void UploadCoverage(int width, int height, const unsigned char* alpha);

}  // namespace engine::gl

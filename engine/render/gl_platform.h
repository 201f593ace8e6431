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
// platform's version line and precisions. Vertex shaders also get InstanceTexel(i), the i-th
// RGBA32F texel of the instance data bound on texture unit 2 as uniform uInstances.
std::string ShaderSource(GLenum type, const char* source);

// Per-instance data, four RGBA32F texels an instance, read by the vertex shaders through
// InstanceTexel: a buffer texture on the desktop, a 2D float texture in WebGL 2 (which has no
// buffer textures).
class InstanceStore {
public:
    InstanceStore();
    ~InstanceStore();
    InstanceStore(const InstanceStore&) = delete;
    InstanceStore& operator=(const InstanceStore&) = delete;

    // Texels the shaders can address.
    size_t maxTexels() const { return maxTexels_; }
    // Room for this frame's `bytes` of instance data, written in place and sent in one piece at
    // Finish: many small uploads cost a driver more than the bytes.
    void* Begin(size_t bytes);
    // Sends what was written and binds it to texture unit 2 (and leaves unit 0 active).
    void Finish();

private:
    struct Data;
    Data* d_;
    size_t maxTexels_ = 0;
};

// Shadow maps: outside the map nothing is in shadow.
void SetShadowMapEdges();

// Uploads alpha-only texels to the bound 2D texture so that it samples as white RGBA with that
// alpha: one byte a texel where the context can swizzle, expanded to RGBA where it cannot.
void UploadCoverage(int width, int height, const unsigned char* alpha);

}  // namespace engine::gl

#pragma once
// The OpenGL entry points of the renderer (internal to engine/render): desktop OpenGL 3.3 through
// libepoxy, or WebGL 2 (OpenGL ES 3.0) in the browser. What differs beyond the headers is in
// gl_platform.h.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

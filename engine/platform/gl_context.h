#pragma once
// The kind of OpenGL context the window asks for: OpenGL 3.3 core on the desktop, WebGL 2
// (OpenGL ES 3.0) in the browser (gl_context_web.cpp).
namespace engine {

// Sets SDL's context attributes before the window is made.
void RequestGlContext();
// Names it in the window's error line.
const char* GlContextName();

}  // namespace engine

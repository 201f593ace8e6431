#include <SDL2/SDL.h>

#include "engine/platform/gl_context.h"

namespace engine {

void RequestGlContext() {
    // ES 3.0 is what SDL's browser driver turns into WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* GlContextName() {
    return "WebGL 2";
}

}  // namespace engine

/*
 * Passes the wanted context version and profile to SDL and names them in words; the two must
 * agree.
 */
#include "engine/platform/gl_context.h"

#include <SDL2/SDL.h>

namespace engine {

void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* GlContextName() {
    return "OpenGL 3.3 core";
}

}  // namespace engine

/*
 * Asks SDL for the executable's folder and cuts paths as plain text at '/', never checking that a
 * path exists.
 */
#include "engine/platform/paths.h"

#include <SDL2/SDL.h>

namespace engine {

std::string ExecutableDir() {
    // Needs no SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) return ".";
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine

# glm for the browser build: header-only, from the web prefix's include directory (scripts/web links
# the system's headers there so nothing else of /usr/include reaches emscripten).
find_path(GLM_INCLUDE_DIR glm/glm.hpp PATHS ${FERROUS_WEB_PREFIX}/include NO_DEFAULT_PATH REQUIRED)
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
    target_include_directories(glm::glm INTERFACE ${GLM_INCLUDE_DIR})
endif()
set(glm_FOUND TRUE)

# nlohmann-json for the browser build: header-only, from the web prefix (see Findglm.cmake).
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp PATHS ${FERROUS_WEB_PREFIX}/include NO_DEFAULT_PATH
          REQUIRED)
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${NLOHMANN_JSON_INCLUDE_DIR})
endif()
set(nlohmann_json_FOUND TRUE)

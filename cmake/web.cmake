# The browser build (emcmake, from scripts/web): libraries from the web prefix scripts/web builds,
# header-only ones through cmake/web's find modules, and C++ exceptions kept on, as the game reports
# bad saves and content by throwing.
if(NOT FERROUS_WEB_PREFIX)
    message(FATAL_ERROR "the browser build needs FERROUS_WEB_PREFIX (run scripts/web)")
endif()
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/web)
list(APPEND CMAKE_FIND_ROOT_PATH ${FERROUS_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${FERROUS_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include ${FERROUS_WEB_PREFIX}/include)
# Debian's emscripten has coroutines only as std::experimental (see web/include/coroutine).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# ferrous_web_page(<target>): the executable becomes index.html, .js, .wasm and .data with the
# content and fonts packed in at the paths the installed game reads them from.
function(ferrous_web_page target)
    set(shell ${PROJECT_SOURCE_DIR}/web/shell.html)
    set(share /${FERROUS_SHARE_FROM_BIN})
    cmake_path(ABSOLUTE_PATH share BASE_DIRECTORY /${CMAKE_INSTALL_BINDIR} NORMALIZE)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
        -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0 -lidbfs.js
        "-sEXPORTED_FUNCTIONS=_main,_malloc,_free" "-sEXPORTED_RUNTIME_METHODS=ccall,allocateUTF8"
        "SHELL:--shell-file ${shell}"
        "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/data@${share}/content"
        "SHELL:--preload-file ${FERROUS_FONT_REGULAR}@${share}/fonts/DejaVuSans.ttf"
        "SHELL:--preload-file ${FERROUS_FONT_BOLD}@${share}/fonts/DejaVuSans-Bold.ttf"
        "SHELL:--exclude-file *README*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${PROJECT_SOURCE_DIR}/web/library.js)
endfunction()

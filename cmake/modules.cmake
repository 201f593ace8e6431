# ferrous_module(<target> [DEPS <libs...>])
# A static library of every .cpp below the calling directory; the repository root is the include root.
# A browser build takes foo_web.cpp in place of foo.cpp where there is one; other builds leave the
# _web files out.
function(ferrous_platform_sources out)
    set(kept)
    foreach(source ${ARGN})
        if(source MATCHES "_web\\.cpp$")
            if(EMSCRIPTEN)
                list(APPEND kept ${source})
            endif()
        else()
            string(REGEX REPLACE "\\.cpp$" "_web.cpp" web ${source})
            if(NOT (EMSCRIPTEN AND EXISTS ${web}))
                list(APPEND kept ${source})
            endif()
        endif()
    endforeach()
    set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(ferrous_module target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    ferrous_platform_sources(sources ${sources})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# ferrous_test(<name> DIR <dir below tests/> DEPS <libs...> [LABEL <label>] [SLOW <gtest filter>])
# One GoogleTest executable from every .cpp in tests/<dir>; CTest runs and names each case. LABEL
# (default "unit") is the kind of test for `ctest -L`; the cases SLOW matches carry "<label>-slow"
# instead, which `-L <label>` and `-L slow` both select (a test's property takes one label here).
function(ferrous_test name)
    cmake_parse_arguments(ARG "" "DIR;LABEL;SLOW" "DEPS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    # A test file is mostly GoogleTest's macros: optimising it costs far more compile time than it
    # saves at run time (the code under test keeps the build's own optimisation).
    if(FERROUS_SANITIZE)
        target_compile_options(${name} PRIVATE -O0)
    else()
        target_compile_options(${name} PRIVATE -O1)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE FERROUS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               FERROUS_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                               FERROUS_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content/data")
    # Listed when CTest runs rather than after each link, so a build does not wait on the listing.
    set(filter "*")
    if(ARG_SLOW)
        set(filter "-${ARG_SLOW}")
        # A high cost starts them first: without timings from an earlier run (a fresh checkout) CTest
        # would otherwise leave a minutes-long case for the end, with one core busy and the rest idle.
        gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             TEST_FILTER "${ARG_SLOW}"
                             PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" LABELS "${ARG_LABEL}-slow"
                                        COST 1000)
    endif()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         TEST_FILTER "${filter}"
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" LABELS "${ARG_LABEL}")
endfunction()

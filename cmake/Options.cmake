# Compiler flags, the compiler cache and the precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(LARKBLOOM_OPTIMISATION "-O0" CACHE STRING "Optimisation of game code")
set(LARKBLOOM_ENGINE_OPTIMISATION "-O1" CACHE STRING "Optimisation of code that rarely changes and runs hot")
option(LARKBLOOM_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(LARKBLOOM_FUZZ "Instrument everything for the fuzzer, which larkbloom-fuzz then links" OFF)

# Shared by every checkout of one user: fetched art, baked pictures and sounds, precompiled headers.
if(DEFINED ENV{XDG_CACHE_HOME})
    set(LARKBLOOM_CACHE "$ENV{XDG_CACHE_HOME}/larkbloom")
else()
    set(LARKBLOOM_CACHE "$ENV{HOME}/.cache/larkbloom")
endif()

# -fwrapv and -ffp-contract=off make a seeded run repeat exactly in every build.
set(LARKBLOOM_FLAGS
    -std=c++20 -fwrapv -ffp-contract=off -fPIE -pthread -gline-tables-only -fdebug-compilation-dir=.
    -D_GLIBCXX_ASSERTIONS -DGLM_FORCE_CTOR_INIT -DGLM_FORCE_XYZW_ONLY)
set(LARKBLOOM_WARNINGS
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers -Wno-sign-compare
    -Wno-overloaded-virtual -Wno-range-loop-construct
    -Wno-deprecated-declarations) # std::stable_sort trips it inside libstdc++ 12
# The wrap lets a fault carry the stack of its throw (engine/core/Fault.cpp).
add_link_options(-fuse-ld=mold -pthread LINKER:--wrap=__cxa_allocate_exception)

if(LARKBLOOM_SANITIZE)
    list(APPEND LARKBLOOM_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
if(LARKBLOOM_FUZZ)
    list(APPEND LARKBLOOM_FLAGS -fsanitize=fuzzer-no-link -DLARKBLOOM_FUZZ)
endif()

# ccache checks every header's time against the compile's start: a header edited while a build runs must never
# hand back an object made from its older text, so the header time checks stay on.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE}")
endif()

# CMake's own precompiled headers live in the build folder, which keeps ccache from hitting across
# checkouts. Ours holds library headers only and is built once per flag set, outside the tree.
function(larkbloom_precompiled_header optimisation result)
    set(source "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" text)
    file(TIMESTAMP /usr/include system_headers_changed)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" --version OUTPUT_VARIABLE compiler)
    string(MD5 key "${text}${compiler}${system_headers_changed}${LARKBLOOM_FLAGS}${optimisation}")
    set(folder "${LARKBLOOM_CACHE}/pch/${key}")

    file(LOCK "${folder}" DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS "${folder}/Precompiled.pch")
        file(WRITE "${folder}/Precompiled.h" "${text}")
        execute_process(
            COMMAND "${CMAKE_CXX_COMPILER}" ${LARKBLOOM_FLAGS} ${optimisation} -x c++-header
                    -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                    "${folder}/Precompiled.h" -o "${folder}/Precompiled.pch"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(${result} "${folder}/Precompiled.pch" PARENT_SCOPE)
endfunction()

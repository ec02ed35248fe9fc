# Third-party libraries, all from the system (tools/setup installs them).

find_package(PkgConfig REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)

pkg_check_modules(runtime REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer SDL2_image glesv2 freetype2 harfbuzz fribidi icu-uc icu-i18n sqlite3 pugixml fmt libcurl libzip libssl libcrypto zlib libdeflate)
pkg_check_modules(postgres REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(baking REQUIRED IMPORTED_TARGET librsvg-2.0 cairo fluidsynth sndfile libpng harfbuzz-subset)

# The packages' feature macros would clash with the precompiled header.
set_property(TARGET PkgConfig::runtime PkgConfig::baking PkgConfig::postgres PROPERTY INTERFACE_COMPILE_OPTIONS "")

add_library(engine_dependencies INTERFACE)
target_link_libraries(engine_dependencies INTERFACE PkgConfig::runtime unibreak)

add_library(bake_dependencies INTERFACE)
target_link_libraries(bake_dependencies INTERFACE engine_dependencies PkgConfig::baking)
target_compile_definitions(bake_dependencies INTERFACE
    LARKBLOOM_CACHE="${LARKBLOOM_CACHE}" LARKBLOOM_NODE_MODULES="${LARKBLOOM_CACHE}/npm/node_modules")

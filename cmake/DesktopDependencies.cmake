# The desktop build: every dependency comes from the system's packages.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(Bullet REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)

add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_deps INTERFACE ${BULLET_LIBRARIES})

add_library(json_deps INTERFACE)
target_link_libraries(json_deps INTERFACE nlohmann_json::nlohmann_json)
add_library(stb_deps INTERFACE)
target_link_libraries(stb_deps INTERFACE PkgConfig::STB)
add_library(platform_deps INTERFACE)
target_link_libraries(platform_deps INTERFACE SDL2::SDL2 PkgConfig::EPOXY PkgConfig::EGL)

set(GAMBIT_ASSET_DIR ${PROJECT_SOURCE_DIR}/assets)
# The back end's folder: SDL2's window and sound card, EGL's offscreen context.
set(GAMBIT_PLATFORM sdl)

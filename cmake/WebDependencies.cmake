# The browser build (Emscripten): WebGL 2 and the page's events come with the compiler; Bullet is
# compiled here from the source folder that scripts/build-web unpacks; the header-only libraries
# come from the system's packages, seen through folders that hold nothing else, so that none of
# the host's C library headers reach the WebAssembly compiler.
# clang 14 warns that its std::experimental coroutine support goes away in the next release;
# this libc++ has no other (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(GAMBIT_BULLET_SOURCE_DIR "" CACHE PATH "Bullet's unpacked source (its src folder)")
if(NOT EXISTS "${GAMBIT_BULLET_SOURCE_DIR}/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "GAMBIT_BULLET_SOURCE_DIR must name Bullet's src folder (scripts/build-web sets it)")
endif()

# Only the libraries the game links: the maths, collision and rigid-body dynamics. The solver
# families the game never makes (multibody, MLCP, vehicles, characters, GImpact) stay out.
file(GLOB BULLET_WEB_SOURCES
     ${GAMBIT_BULLET_SOURCE_DIR}/LinearMath/*.cpp
     ${GAMBIT_BULLET_SOURCE_DIR}/BulletCollision/BroadphaseCollision/*.cpp
     ${GAMBIT_BULLET_SOURCE_DIR}/BulletCollision/CollisionDispatch/*.cpp
     ${GAMBIT_BULLET_SOURCE_DIR}/BulletCollision/CollisionShapes/*.cpp
     ${GAMBIT_BULLET_SOURCE_DIR}/BulletCollision/NarrowPhaseCollision/*.cpp
     ${GAMBIT_BULLET_SOURCE_DIR}/BulletDynamics/ConstraintSolver/*.cpp
     ${GAMBIT_BULLET_SOURCE_DIR}/BulletDynamics/Dynamics/*.cpp)
add_library(bullet_web STATIC ${BULLET_WEB_SOURCES})
# Not our code: its warnings are Bullet's to fix, and its files are not written to share a
# unity batch.
target_compile_options(bullet_web PRIVATE -w)
set_target_properties(bullet_web PROPERTIES UNITY_BUILD OFF)
target_include_directories(bullet_web SYSTEM PUBLIC ${GAMBIT_BULLET_SOURCE_DIR})
add_library(bullet_deps INTERFACE)
target_link_libraries(bullet_deps INTERFACE bullet_web)

set(GAMBIT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${GAMBIT_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${GAMBIT_WEB_INCLUDE}/nlohmann SYMBOLIC)
add_library(json_deps INTERFACE)
target_include_directories(json_deps SYSTEM INTERFACE ${GAMBIT_WEB_INCLUDE})
# The desktop links Debian's compiled libstb; here the parts the game uses are compiled in.
set(STB_WEB_SOURCE ${CMAKE_BINARY_DIR}/stb_truetype.c)
# Written only when its text changes, so that configuring again rebuilds and relinks nothing.
file(CONFIGURE OUTPUT ${STB_WEB_SOURCE} CONTENT "#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
")
add_library(stb_web STATIC ${STB_WEB_SOURCE})
target_compile_options(stb_web PRIVATE -w)
target_include_directories(stb_web SYSTEM PUBLIC /usr/include/stb)
add_library(stb_deps INTERFACE)
target_link_libraries(stb_deps INTERFACE stb_web)
add_library(platform_deps INTERFACE)

# The page's file system holds the levels here and the font where the desktop finds it.
set(GAMBIT_ASSET_DIR /assets)
set(GAMBIT_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The back end's folder: the page's canvas, events and Web Audio.
set(GAMBIT_PLATFORM web)

# The font's printable ASCII glyphs, all that its atlas bakes (FontAtlas), without the hinting
# the baker never reads: a small part of the whole font's download.
set(GAMBIT_WEB_FONT ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${GAMBIT_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND pyftsubset ${GAMBIT_FONT_FILE} --unicodes=U+0020-007E --no-hinting
          --output-file=${GAMBIT_WEB_FONT}
  DEPENDS ${GAMBIT_FONT_FILE}
  COMMENT "Font subset to the glyphs the game draws")
add_custom_target(web_font DEPENDS ${GAMBIT_WEB_FONT})

# gambit-run.js + gambit-run.wasm + gambit-run.data (the packed assets and font) beside our own page.
function(gambit_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS
    -lidbfs.js
    "SHELL:--pre-js ${web}/gambit-pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${GAMBIT_ASSET_DIR}"
    "SHELL:--preload-file ${GAMBIT_WEB_FONT}@${GAMBIT_FONT_FILE}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/gambit-pre.js
                                                            ${GAMBIT_WEB_FONT})
  add_dependencies(${target} web_font)
  set(page ${web}/index.html ${web}/service-worker.js ${web}/manifest.webmanifest
           ${web}/icon-192.png ${web}/icon-512.png ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page.stamp
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${web} -DBUILD=${CMAKE_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    DEPENDS ${target} ${page}
    COMMENT "The page, its service worker and the gzip copies")
  add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.stamp)
endfunction()

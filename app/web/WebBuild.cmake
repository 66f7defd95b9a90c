# The browser build: the same engine, game, content and renderer, linked by Emscripten into
# monster-outpost.js + .wasm + .data (the packaged content and font) beside our own page. The
# SQLite store and the desktop window are left out: the browser keeps the store in localStorage
# and owns the frame loop.

# Emscripten's toolchain looks only inside its own sysroot; the header-only libraries we use come
# from the Debian packages, reached through links so /usr/include itself stays out of the path.
set(MO_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${MO_WEB_INCLUDE}")
foreach(dir glm nlohmann)
  if(NOT EXISTS "${MO_WEB_INCLUDE}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${MO_WEB_INCLUDE}/${dir}" SYMBOLIC)
  endif()
endforeach()
foreach(header stb_truetype.h)
  if(NOT EXISTS "${MO_WEB_INCLUDE}/${header}")
    file(CREATE_LINK "/usr/include/stb/${header}" "${MO_WEB_INCLUDE}/${header}" SYMBOLIC)
  endif()
endforeach()
target_include_directories(mo_options SYSTEM INTERFACE "${MO_WEB_INCLUDE}")

file(GLOB_RECURSE MO_ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER MO_ENGINE_SOURCES EXCLUDE REGEX "/engine/prefs/SqlitePrefsStore\\.cpp$")
set(MO_GAME_GLOBS core/*.cpp units/*.cpp base/*.cpp combat/*.cpp modes/*.cpp ui/*.cpp services/*.cpp
    content/*.cpp render/*.cpp app/common/*.cpp app/sim/*.cpp app/bot/*.cpp app/web/*.cpp
    app/desktop/FrameTimer.cpp app/web/StbTrueType.c)
file(GLOB_RECURSE MO_WEB_SOURCES CONFIGURE_DEPENDS ${MO_GAME_GLOBS})

set(MO_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page, the .js, .wasm and .data go")
add_executable(monster-outpost ${MO_ENGINE_SOURCES} ${MO_WEB_SOURCES})
target_link_libraries(monster-outpost PRIVATE mo_options)
set_target_properties(monster-outpost PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${MO_WEB_OUT}")
# -O3 with WebAssembly SIMD: the frame runs about as fast as it can (the heaviest fight's frame
# at -Os cost six times the native one). Clang 14 splits the camera mover's routines at -O2 and
# above only by crashing, so that file alone is built for size; it does little per frame.
target_compile_options(monster-outpost PRIVATE -O3 -msimd128 -Wno-deprecated-experimental-coroutine)
set_source_files_properties("${CMAKE_SOURCE_DIR}/modes/CameraMover.cpp" PROPERTIES COMPILE_OPTIONS -Os)
set(MO_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu")
target_link_options(monster-outpost PRIVATE
  -O3 -msimd128
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_mo_web_report,_mo_web_visibility,_mo_web_save,_mo_web_resize,_mo_web_pointer,_mo_web_key,_mo_web_mean_tick_ms,_mo_web_frames,_mo_web_tick_ms_total
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@/content/data"
  "SHELL:--preload-file ${MO_WEB_FONT_DIR}/DejaVuSans.ttf@${MO_WEB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${MO_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${MO_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")

# Our own page and its script sit beside the build's output, copied on every build so an edit
# of the page alone reaches build/web.
add_custom_target(mo_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${MO_WEB_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/app/web/page/index.html"
          "${CMAKE_SOURCE_DIR}/app/web/page/mo-page.js" "${MO_WEB_OUT}/"
  COMMENT "Copying the page into build/web")
add_dependencies(monster-outpost mo_web_page)

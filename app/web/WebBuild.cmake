# The browser build: the same engine, game, content and renderer, linked by Emscripten into
# monster-outpost.js + .wasm + .data (the packaged content) beside our own page. The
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
list(FILTER MO_ENGINE_SOURCES EXCLUDE REGEX "/engine/prefs/(SqlitePrefsStore|WalCheckpointer)\\.cpp$")
set(MO_GAME_GLOBS core/*.cpp units/*.cpp base/*.cpp combat/*.cpp modes/*.cpp ui/*.cpp services/*.cpp
    content/*.cpp render/*.cpp app/common/*.cpp app/sim/*.cpp app/bot/*.cpp app/web/*.cpp
    app/audio/*.cpp
    app/desktop/FrameTimer.cpp app/web/StbTrueType.c)
file(GLOB_RECURSE MO_WEB_SOURCES CONFIGURE_DEPENDS ${MO_GAME_GLOBS})

# The font atlas is baked when building, as natively, so the page downloads neither the font files
# nor waits for the bake: the baker is built for node (the toolchain's emulator) with the host's
# file system, and its output is a source of the game.
add_executable(mo_font_bake app/fontbake/FontBake.cpp render/FontAtlas.cpp render/FontAtlasFile.cpp
               engine/io/OutsideFile.cpp app/web/StbTrueType.c)
target_link_libraries(mo_font_bake PRIVATE mo_options)
target_compile_options(mo_font_bake PRIVATE -O2)
# One file: node's own fetch cannot load a .wasm beside the script by its path.
target_link_options(mo_font_bake PRIVATE -O2 -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1
                    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
set(MO_BAKED_FONT "${CMAKE_BINARY_DIR}/generated/BakedFont.cpp")
add_custom_command(OUTPUT "${MO_BAKED_FONT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:mo_font_bake> "${MO_FONT_REGULAR}"
          "${MO_FONT_BOLD}" "${MO_BAKED_FONT}"
  DEPENDS mo_font_bake "${MO_FONT_REGULAR}" "${MO_FONT_BOLD}"
  COMMENT "Baking the font atlas")
list(APPEND MO_WEB_SOURCES "${MO_BAKED_FONT}")

set(MO_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page, the .js, .wasm and .data go")
add_executable(monster-outpost ${MO_ENGINE_SOURCES} ${MO_WEB_SOURCES})
target_link_libraries(monster-outpost PRIVATE mo_options)
set_target_properties(monster-outpost PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${MO_WEB_OUT}")
# -O3 with WebAssembly SIMD: the frame runs about as fast as it can (the heaviest fight's frame
# at -Os cost six times the native one). Clang 14 splits the camera mover's routines at -O2 and
# above only by crashing, so that file alone is built for size; it does little per frame.
target_compile_options(monster-outpost PRIVATE -O3 -msimd128 -Wno-deprecated-experimental-coroutine)
set_source_files_properties("${CMAKE_SOURCE_DIR}/modes/CameraMover.cpp" PROPERTIES COMPILE_OPTIONS -Os)
target_link_options(monster-outpost PRIVATE
  -O3 -msimd128
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lopenal
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_mo_web_report,_mo_web_visibility,_mo_web_save,_mo_web_resize,_mo_web_pointer,_mo_web_key,_mo_web_mean_tick_ms,_mo_web_frames,_mo_web_tick_ms_total,_mo_web_run_frames,_mo_web_audio_state,_mo_web_audio_resume
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@/content/data")

# Our own page and its script sit beside the build's output, copied on every build so an edit
# of the page alone reaches build/web.
add_custom_target(mo_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${MO_WEB_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/app/web/page/index.html"
          "${CMAKE_SOURCE_DIR}/app/web/page/mo-page.js" "${MO_WEB_OUT}/"
  COMMENT "Copying the page into build/web")
add_dependencies(monster-outpost mo_web_page)

# The game for the browser, built by emscripten into a folder of static files (<build>/site:
# the page, its script, the program's wasm and its data). scripts/web configures it with
#   TORNEL_WEB_PREFIX   the libraries built from Debian's sources (scripts/web-libraries)
#   TORNEL_WEB_HEADERS  a folder with the header-only libraries (spdlog, fmt, JSON, CLI11, glm)
#   TORNEL_WEB_CLIPS    the sound clips the native synthesiser wrote
# Single-threaded: no SharedArrayBuffer, so no COOP/COEP headers on the server.
foreach(var TORNEL_WEB_PREFIX TORNEL_WEB_HEADERS TORNEL_WEB_CLIPS)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set: build the web version with scripts/web")
  endif()
endforeach()
set(prefix "${TORNEL_WEB_PREFIX}")
set(TORNEL_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")

# The desktop's forms of the platform seams; each has a browser form under a web/ folder.
set(desktop_forms platform/FrameLoop.cpp platform/DeviceHints.cpp platform/DesktopActions.cpp
  platform/StoreSyncDisk.cpp platform/SharedLibrary.cpp platform/net/CurlLibrary.cpp
  platform/net/CurlTransfers.cpp platform/audio/MixerLibrary.cpp app/PageCommandsDesktop.cpp)
set(game_dirs platform state puzzle shell level home screens audio online ads editor challenge scenes app)
set(srcs)
foreach(dir ${game_dirs})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  list(APPEND srcs ${found})
endforeach()
foreach(form ${desktop_forms})
  list(REMOVE_ITEM srcs "${CMAKE_SOURCE_DIR}/src/${form}")
endforeach()
# The level editor's live check links the solver, as on the desktop.
file(GLOB solver_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/solver/*.cpp")
list(FILTER solver_srcs EXCLUDE REGEX "/main\\.cpp$")
# The daily challenge makes its level with the generator's library.
file(GLOB levelgen_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/levelgen/*.cpp")
list(FILTER levelgen_srcs EXCLUDE REGEX "/main\\.cpp$")

set(web_compile -fexceptions -mtail-call)  # coroutines resume by tail calls
add_executable(tornel ${srcs} ${solver_srcs} ${levelgen_srcs})
set_target_properties(tornel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
target_include_directories(tornel PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tools/solver"
  "${CMAKE_SOURCE_DIR}/tools/levelgen")
target_include_directories(tornel SYSTEM PRIVATE "${prefix}/include" "${prefix}/include/SDL2" "${TORNEL_WEB_HEADERS}")
target_compile_definitions(tornel PRIVATE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY TORNEL_VERSION="${PROJECT_VERSION}"
  TORNEL_INSTALLED_ASSETS="../share/tornel")  # absent: the data has /assets and /generated
target_compile_options(tornel PRIVATE ${web_compile})
# EM_ASM's JavaScript names its arguments $0, $1...: not identifiers of ours.
file(GLOB_RECURSE browser_forms "${CMAKE_SOURCE_DIR}/src/*/web/*.cpp")
set_source_files_properties(${browser_forms} PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
# By full path: emcc turns -lSDL2_mixer and friends into its own ports, which it would download.
foreach(lib SDL2_ttf freetype SDL2_image SDL2_mixer SDL2 box2d sqlite3)
  target_link_libraries(tornel PRIVATE "${prefix}/lib/lib${lib}.a")
endforeach()

set(site "${CMAKE_BINARY_DIR}/site")
set(fonts /usr/share/fonts/truetype/dejavu)
set(page_dir "${CMAKE_SOURCE_DIR}/web")
target_link_options(tornel PRIVATE ${web_compile}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sFETCH=1 -sFULL_ES2=1 -lidbfs.js
  -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
  # SDL's web audio calls these runtime functions; named in a file, as CMake's quoting
  # of a '$' on a link line does not survive Ninja and the shell.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_dir}/library-functions.json"
  "--pre-js=${page_dir}/pre.js"
  "--preload-file=${TORNEL_ASSET_DIR}@/assets"
  "--preload-file=${TORNEL_WEB_CLIPS}@/generated"
  "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET tornel APPEND PROPERTY LINK_DEPENDS "${page_dir}/pre.js")

# The page and what it names, beside the program.
file(GLOB page_files CONFIGURE_DEPENDS "${page_dir}/*.html" "${page_dir}/*.webmanifest"
  "${page_dir}/loader.js" "${page_dir}/page.css")
add_custom_target(tornel_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} "${site}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/packaging/tornel/tornel.svg" "${site}/icon.svg"
  VERBATIM)

# The site in headless chromium: level 0 played and kept across a browser restart
# (tests/web/browser_play.js). Screenshots and figures go to <build>/browser.
enable_testing()
find_program(NODE node REQUIRED)
add_test(NAME web_browser_play
  COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/web/browser_play.js" "${site}" "${CMAKE_BINARY_DIR}/browser")
set_tests_properties(web_browser_play PROPERTIES TIMEOUT 600)

# The browser: Emscripten's own SDL 1.2 draws on a canvas and plays through
# Web Audio, the keyboard stands in for the console's buttons with the
# desktop's key table, and at EXIT the page says that the game has ended.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TALUSFALL_PLATFORM=web needs Emscripten's compiler: use the web preset")
endif()

set(TALUSFALL_WEB_DIR ${TALUSFALL_PLATFORM_DIR}/web)
file(GLOB TALUSFALL_WEB_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_WEB_DIR}/*.cpp)
# Start-up and its failure reports as on the desktop: the page needs only its
# canvas, and standard error is the browser's console.
target_sources(talusfall_core PRIVATE ${TALUSFALL_WEB_SOURCES}
  ${TALUSFALL_JOYSTICK_SOURCES} ${TALUSFALL_KEYBOARD_AND_PAD_SOURCES}
  ${TALUSFALL_PLAIN_DEVICE_SOURCES} ${TALUSFALL_WINDOWED_SOURCES})

# The page records and plays replays its own way, without a command line.
get_target_property(TALUSFALL_CORE_SOURCES talusfall_core SOURCES)
list(REMOVE_ITEM TALUSFALL_CORE_SOURCES ${PROJECT_SOURCE_DIR}/src/replay/replay_command.cpp)
set_target_properties(talusfall_core PROPERTIES SOURCES "${TALUSFALL_CORE_SOURCES}")

# The page and everything it loads go to page/ in the build folder (build/web/
# page): the game is talusfall.js with its .wasm and .data, and page.html,
# served as index.html, loads it.
set(TALUSFALL_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(talusfall PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${TALUSFALL_WEB_OUTPUT_DIR})
target_link_options(talusfall PRIVATE
  # -O3 drops an export that the picture loader looks up by name.
  -O2
  # The frame loop sleeps out each frame with SDL_Delay, as on every other
  # device: Asyncify lets that sleep hand the browser its turn (drawing, keys,
  # sound) and come back, so the game keeps one frame loop, its pacing and its
  # shutdown for all platforms instead of a browser-only per-frame callback
  # (emscripten_set_main_loop). It costs about 50 KB of WebAssembly.
  -sASYNCIFY
  # Registering the font waits for the browser the same way, and so does the
  # flip, which gives the browser its turn after every frame, a late one too.
  "-sASYNCIFY_IMPORTS=['addPageFont','SDL_Flip']"
  # Pictures are decoded by stb_image inside the game, synchronously and
  # exactly as stored, when the game loads them, through the same loader and
  # failure paths as elsewhere; the browser's decoding would run before
  # start-up, asynchronously, outside the game's checks. It costs about 120 KB.
  -sSTB_IMAGE=1
  -sALLOW_MEMORY_GROWTH=1
  --preload-file ${PROJECT_SOURCE_DIR}/data@data
  "SHELL:--js-library ${TALUSFALL_WEB_DIR}/page_library.js"
  "SHELL:--js-library ${TALUSFALL_WEB_DIR}/page_replay_library.js"
  # The page asks the game after every frame whether it awaits a start; the
  # tests compare the page's random numbers with the desktop's.
  "-sEXPORTED_FUNCTIONS=['_main','_pageAwaitsStart','_rand','_srand']")
file(GLOB TALUSFALL_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET talusfall APPEND PROPERTY LINK_DEPENDS
  ${TALUSFALL_WEB_DIR}/page_library.js ${TALUSFALL_WEB_DIR}/page_replay_library.js
  ${TALUSFALL_DATA_FILES})
# The page, its manifest and icons, the service worker that keeps them all
# for offline play, and sizes.txt with the files' sizes; made again after
# every build, since the worker's version comes from every file it keeps.
find_program(TALUSFALL_NODE node REQUIRED)
add_custom_target(talusfall_page ALL
  COMMAND ${TALUSFALL_NODE} ${PROJECT_SOURCE_DIR}/tools/web/finish_page.mjs
    ${PROJECT_SOURCE_DIR} ${TALUSFALL_WEB_OUTPUT_DIR}
  COMMENT "Finishing the page in ${TALUSFALL_WEB_OUTPUT_DIR}")
add_dependencies(talusfall_page talusfall)

# The browser: Emscripten's own SDL 1.2 draws on a canvas and plays through
# Web Audio, the keyboard stands in for the console's buttons with the
# desktop's key table, and at EXIT the page says that the game has ended.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TALUSFALL_PLATFORM=web needs Emscripten's compiler: use the web preset")
endif()

set(TALUSFALL_WEB_DIR ${CMAKE_CURRENT_LIST_DIR}/../../src/platform/web)
file(GLOB TALUSFALL_WEB_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_WEB_DIR}/*.cpp)
target_sources(talusfall_core PRIVATE ${TALUSFALL_WEB_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/../../src/platform/desktop/keyboard_map.cpp)

# The page and everything it loads go to build/web.
set_target_properties(talusfall PROPERTIES
  SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web)
target_link_options(talusfall PRIVATE
  # -O3 drops an export that the picture loader looks up by name.
  -O2
  # The frame loop sleeps out each frame with SDL_Delay, as on every other
  # device: Asyncify lets that sleep hand the browser its turn (drawing, keys,
  # sound) and come back, so the game keeps one frame loop for all platforms
  # instead of a browser-only per-frame callback.
  -sASYNCIFY
  # Registering the font waits for the browser the same way.
  "-sASYNCIFY_IMPORTS=['addPageFont']"
  # Pictures are decoded by stb_image inside the game, synchronously and
  # exactly as stored, instead of by the browser before start-up, whose
  # decoding is asynchronous and may adjust colours.
  -sSTB_IMAGE=1
  -sALLOW_MEMORY_GROWTH=1
  # The HTML minifier of this Emscripten crashes.
  -sMINIFY_HTML=0
  --preload-file ${PROJECT_SOURCE_DIR}/data@data
  --shell-file ${TALUSFALL_WEB_DIR}/page.html
  --js-library ${TALUSFALL_WEB_DIR}/page_library.js)
set_property(TARGET talusfall APPEND PROPERTY LINK_DEPENDS
  ${TALUSFALL_WEB_DIR}/page.html ${TALUSFALL_WEB_DIR}/page_library.js)
# The page is served as index.html.
add_custom_command(TARGET talusfall POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename talusfall.html index.html
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web)

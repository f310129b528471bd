# A handheld port's binary finds the libraries bundled beside it, in
# libs.<arch>, with or without its launch script. As DT_RPATH, not DT_RUNPATH:
# only DT_RPATH also serves the bundled libraries' own dependencies (SDL_ttf's
# FreeType).
set(TALUSFALL_HANDHELD_ARCH "" CACHE STRING
  "Architecture of a handheld port (aarch64, armhf, x86_64): the binary looks for its libraries in libs.<arch> beside it")
if(TALUSFALL_HANDHELD_ARCH)
  set_target_properties(talusfall PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN/libs.${TALUSFALL_HANDHELD_ARCH}")
  target_link_options(talusfall PRIVATE -Wl,--disable-new-dtags)
endif()

# What the tests that play the game in a real window share, sourced by them.

# Exits 77 (skipped) unless every tool named is installed.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed (make deps installs it)"
      exit 77
    fi
  done
}

# SECONDS times the tests' time scale (TALUSFALL_TEST_TIME_SCALE, which ctest
# sets: larger under an emulator), for a deadline that a slow machine meets.
scaled_seconds() {
  awk -v seconds="$1" -v scale="${TALUSFALL_TEST_TIME_SCALE:-1}" 'BEGIN { print seconds * scale }'
}

# Exits 77 (skipped) when the game loads classic SDL 1.2 (test-classic loads
# it) rather than sdl12-compat, whose enlargements the caller tests. (ldd
# cannot read a cross-built game, started through its emulator; that one has
# its sysroot's sdl12-compat.)
require_sdl12_compat() {
  local sdl
  sdl=$(ldd "$1" 2>/dev/null | awk '/libSDL-1\.2\.so\.0/ { print $3 }' || true)
  if [ -n "$sdl" ] && [[ "$(realpath "$sdl")" != */sdl12-compat/* ]]; then
    echo "skipped: the game loads $sdl, not sdl12-compat"
    exit 77
  fi
}

# Runs the calling script again inside a virtual X server, once: call it with
# the script's own path and arguments, as run_inside_x "$0" "$@". The screen
# is 640x480 unless virtual_screen (WxHxDEPTH) says otherwise.
run_inside_x() {
  if [ -z "${TALUSFALL_INSIDE_X:-}" ]; then
    export TALUSFALL_INSIDE_X=1
    exec bash "$(dirname "${BASH_SOURCE[0]}")/with_virtual_x.sh" "${virtual_screen:-640x480x24}" "$@"
  fi
  unset TALUSFALL_INSIDE_X  # a test started from this one gets its own server
  unset SDL_VIDEODRIVER
  export SDL_AUDIODRIVER=dummy
  # In a sanitizer build, memory errors still abort the game; leaks are left
  # to the unit tests, since the X libraries that SDL loads at run time and
  # unloads at exit leave blocks that LeakSanitizer can no longer trace to
  # anyone.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

#!/usr/bin/env bash
# What each make target installs: the game's own targets only the game's
# build packages, the tests their tools, the other platforms their own; and
# where there is no apt-get, the packages are named and the build goes on
# when the tools are there. Beside installing, every build and every ctest
# run takes as many jobs as the machine has cores, or JOBS when given, never
# an unbounded number; and setting up the game alone, as make run does,
# gives no CMake warning.
#
#   make_deps_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

game_packages="cmake g++ pkg-config libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev"

# The Debian packages a target would install, as make would run it.
packages_of() {
  { make -n -C "$source_dir" "$@" 2>/dev/null || true; } | { grep 'tools/install-packages.sh' || true; } |
    sed -e 's/.*install-packages\.sh//' -e 's/--needs "[^"]*"//' | tr ' ' '\n' | { grep . || true; } | sort -u
}

sorted() { tr ' ' '\n' <<<"$1" | grep . | sort -u; }

# target | packages it must bring | packages it must not
cases="run||googletest emscripten chromium valgrind g++-arm-linux-gnueabi clang xvfb
build||googletest emscripten chromium valgrind g++-arm-linux-gnueabi clang xvfb
install||googletest emscripten dpkg-dev xvfb
package|dpkg-dev|googletest emscripten chromium xvfb
test|googletest valgrind xvfb python3-pil|g++-arm-linux-gnueabi
web|emscripten chromium|googletest g++-arm-linux-gnueabi valgrind
gp2x-sysroot|g++-arm-linux-gnueabi qemu-user|emscripten chromium"
while IFS='|' read -r target brings avoids; do
  packages=$(packages_of "$target")
  for package in $brings; do
    grep -qx -- "$package" <<<"$packages" || fail "make $target does not install $package"
  done
  for package in $avoids; do
    grep -qx -- "$package" <<<"$packages" && fail "make $target installs $package"
  done
done <<<"$cases"
for target in run build install; do
  [ "$(packages_of "$target")" = "$(sorted "$game_packages")" ] ||
    fail "make $target installs more than the game's packages: $(packages_of "$target" | xargs)"
done
# Read whole first: grep -q in a pipe stops reading at the match, and under
# pipefail make's broken pipe would fail the test at random.
grep -q -- '--target talusfall' <<<"$(make -n -C "$source_dir" run 2>/dev/null)" ||
  fail "make run builds more than the game"
echo "ok: what each target installs"

# A system without apt-get or dpkg, with make and the game's build tools.
mkdir -p "$scratch/bin"
for name in bash sh make grep cmake c++ pkg-config; do
  ln -s "$(command -v "$name")" "$scratch/bin/$name"
done
output=$(PATH="$scratch/bin" make -C "$source_dir" deps-game deps-test 2>&1) ||
  fail "without apt-get, make deps-game stopped: $output"
grep -q "libsdl1.2-compat-dev" <<<"$output" || fail "without apt-get the packages are not named: $output"
rm "$scratch/bin/pkg-config"
output=$(PATH="$scratch/bin" make -C "$source_dir" deps-game 2>&1) &&
  fail "without apt-get or pkg-config, make deps-game went on"
grep -q "Not found: pkg-config" <<<"$output" || fail "the missing tool is not named: $output"
echo "ok: without apt-get"

# The targets that build, between them every preset.
targets="run build-tests test test-classic install package web fuzz gp2x-package"

# The build and test steps make would run, with these settings.
steps_of() {
  # A JOBS that the make running this test exports is not the setting tried.
  { env -u JOBS -u MAKEFLAGS -u MAKELEVEL make -n -C "$source_dir" "$@" $targets 2>/dev/null || true; } |
    { grep -E '(cmake --build|ctest) ' || true; }
}

before=$failures
for jobs in 3 ""; do
  expected=${jobs:-$(nproc)}
  steps=$(steps_of ${jobs:+JOBS=$jobs})
  [ "$(wc -l <<<"$steps")" -ge 5 ] || fail "make -n shows too few build steps: $steps"
  while IFS= read -r step; do
    [[ $step == *"--parallel $expected"* ]] ||
      fail "with JOBS=${jobs:-unset}, not $expected jobs: $step"
  done <<<"$steps"
done
if [ "$failures" -eq "$before" ]; then
  echo "ok: every build and test step takes JOBS jobs, the cores unless set"
fi

output=$(cmake --preset default -S "$source_dir" -B "$scratch/game" -DTALUSFALL_GAME_ONLY=ON 2>&1) ||
  fail "the game alone does not configure: $output"
if grep -q 'CMake Warning' <<<"$output"; then
  fail "setting up the game alone warns: $(grep -A 4 'CMake Warning' <<<"$output")"
else
  echo "ok: the game alone is set up without a warning"
fi

[ "$failures" -eq 0 ]

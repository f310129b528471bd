# The two everyday commands are `make run` and `make test`; both install what is
# missing and build first.

MAKEFLAGS += --no-print-directory

PRESET ?= default
BUILD_DIR := build/$(PRESET)

# Debian packages, by what needs them: each target installs only its own.
# The game itself.
GAME_PACKAGES := cmake g++ pkg-config \
	libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev
# make package: cpack's dependency scan (dpkg-shlibdeps).
PACKAGE_PACKAGES := dpkg-dev file
# The tests and benchmarks: GoogleTest, Google Benchmark, callgrind, the
# virtual X server with its key presses and screenshots, a window manager that
# places windows (for full screen and back), the validators of the menu entry
# and metadata, the man page's renderer and classic SDL's own dependency.
TEST_PACKAGES := googletest libgtest-dev libbenchmark-dev valgrind \
	xvfb xauth xdotool imagemagick x11-utils openbox man-db \
	desktop-file-utils appstream libcaca0
# The generators of data/ and the icons.
ASSET_PACKAGES := python3-pil python3-fonttools
# The release check: the package tried in a clean Debian root.
RELEASE_CHECK_PACKAGES := lintian mmdebstrap
# The console: the ARM cross compiler, its emulator, and the SD card's zip.
GP2X_PACKAGES := g++-arm-linux-gnueabi qemu-user dpkg-dev zip
# The libFuzzer target.
FUZZ_PACKAGES := clang libclang-rt-14-dev
# The browser; npm comes with some Node.js packages and not with Debian's own.
WEB_PACKAGES := emscripten chromium nodejs $(shell command -v npm >/dev/null || echo npm)
# The handhelds: the cross binutils beside Debian 11's compilers, and their
# emulator; dpkg-source and a fresh config.sub for rebuilding SDL_mixer; zip
# and unzip; the virtual X server for the window tests in a firmware-like root,
# with a window manager that grants full screen.
HANDHELD_PACKAGES := binutils-aarch64-linux-gnu binutils-arm-linux-gnueabihf qemu-user \
	dpkg-dev autotools-dev zip unzip xvfb xauth xdotool imagemagick matchbox-window-manager

# CI: the compiler cache that lets a fresh clone compile only what changed.
CI_PACKAGES := ccache

# $(call install-packages,PACKAGES[,COMMANDS]): installs the missing ones;
# without apt-get names them, and goes on if the COMMANDS are found.
install-packages = @bash tools/install-packages.sh $(if $(2),--needs "$(2)") $(1)

.PHONY: all deps deps-game deps-package deps-test deps-assets deps-release-check deps-gp2x \
	deps-fuzz deps-web deps-ci build build-tests run test test-stress install package release-check \
	asan gp2x-host bench bench-instructions bench-check bench-baseline bench-pacing bench-desktop \
	assets previews screenshots classic-sdl test-classic gp2x-sysroot gp2x-arm gp2x-package \
	web web-run browser-test web-screenshots web-sizes web-timings soak fuzz deps-handheld handheld-arm64 \
	handheld-armhf handheld-package handheld-port-test handheld-test handheld-roots \
	ci-under-load FORCE clean

# Every build step uses as many jobs as the machine has cores, never an
# unbounded make -j; JOBS=n lowers it.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The scripts that build libraries (the console's) read it too.
export JOBS

# What is made from Debian's packages (roots, sysroots, classic SDL, the clean
# root of the release check) is kept across clones in a cache outside the
# tree, a folder per recipe: NAME-<hash of the files that make it>, so that a
# changed recipe is made anew beside the old one.
TALUSFALL_CACHE_DIR ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/talusfall
export TALUSFALL_CACHE_DIR
cache-folder = $(TALUSFALL_CACHE_DIR)/$(1)-$(shell cat $(2) | sha256sum | cut -c1-16)

# $(call build-preset,PRESET[,CONFIGURE OPTIONS[,TARGET]]): the one way a
# preset is built: its folder configured (with the options), then built (the
# TARGET alone when one is named).
define build-preset
cmake --preset $(1) $(2)
cmake --build --preset $(1) --parallel $(JOBS) $(if $(3),--target $(3))
endef

# The game sizes its window to the screen itself; SCALE=n asks for n times.
SCALE ?=

all: build

# Everything every target needs.
deps: deps-game deps-package deps-test deps-assets deps-release-check deps-gp2x deps-fuzz \
	deps-web deps-handheld deps-ci

deps-game:
	$(call install-packages,$(GAME_PACKAGES),cmake c++ pkg-config)
deps-package: deps-game
	$(call install-packages,$(PACKAGE_PACKAGES))
# The tests regenerate the data too, to compare it with what is committed.
deps-test: deps-game deps-assets
	$(call install-packages,$(TEST_PACKAGES))
deps-assets:
	$(call install-packages,$(ASSET_PACKAGES))
deps-release-check: deps-package deps-test
	$(call install-packages,$(RELEASE_CHECK_PACKAGES))
deps-gp2x: deps-game
	$(call install-packages,$(GP2X_PACKAGES))
deps-fuzz: deps-game
	$(call install-packages,$(FUZZ_PACKAGES))
deps-web:
	$(call install-packages,$(WEB_PACKAGES))
deps-handheld: deps-game
	$(call install-packages,$(HANDHELD_PACKAGES))
deps-ci:
	$(call install-packages,$(CI_PACKAGES))

# The game and nothing else. It needs none of the test tools: a new build
# folder is set up for it without the tests and benchmarks, one set up for
# them stays so.
build: deps-game
	$(call build-preset,$(PRESET),$(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DTALUSFALL_GAME_ONLY=ON),talusfall)

run: build
	$(if $(SCALE),SDL12COMPAT_WINDOW_SCALING=$(SCALE)) ./$(BUILD_DIR)/talusfall

# The game with its tests and benchmarks.
build-tests: deps-test
	$(call build-preset,$(PRESET),-DTALUSFALL_GAME_ONLY=OFF)

# The default tests include the browser tests, which need the page, and the
# handheld port's (.ci/run runs those as steps of their own: HANDHELD_TEST=).
BROWSER_PAGE := $(if $(filter default,$(PRESET)),web node_modules/.package-lock.json)
HANDHELD_TEST ?= $(if $(filter default,$(PRESET)),handheld-test)

test: build-tests $(BROWSER_PAGE) $(HANDHELD_TEST)
	ctest --preset $(PRESET) --parallel $(JOBS)

# Every root the handheld port's builds and tests use, made ahead (CI makes
# them beside the desktop's build and tests).
HANDHELD_ROOTS = $(foreach arch,arm64 armhf amd64,$(call sysroot-recipe,$(arch)) \
  $(foreach suite,bullseye bookworm,$(HANDHELD_DIR)/$(suite)/$(arch)/firmware/.recipe))
handheld-roots:
	@$(MAKE) $(HANDHELD_ROOTS)

# Installs the game under PREFIX (DESTDIR honoured, as `cmake --install`
# does), built for that prefix.
PREFIX ?= /usr/local
RELEASE_DIR := build/desktop-release
# Debian's hardening (fortify, stack protector, relro, bindnow) and its
# reproducible builds (the source folder's path mapped to ".", no __DATE__)
# where dpkg-buildflags is there.
DEB_OPTIONS := DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all"
RELEASE_FLAGS = $(if $(shell command -v dpkg-buildflags),\
  -DCMAKE_CXX_FLAGS="$$($(DEB_OPTIONS) dpkg-buildflags --get CXXFLAGS) $$($(DEB_OPTIONS) dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_OPTIONS) dpkg-buildflags --get LDFLAGS)")
install: deps-game
	$(call build-preset,desktop-release,-DCMAKE_INSTALL_PREFIX=$(PREFIX) $(RELEASE_FLAGS) \
	  -UTALUSFALL_INSTALL_BINDIR -UTALUSFALL_INSTALL_DATADIR)
	DESTDIR=$(DESTDIR) cmake --install $(RELEASE_DIR)

# The Debian package talusfall_<version>_<arch>.deb, built for /usr, in
# build/desktop-release/package/.
# Debian's games policy: the program in /usr/games, its data in
# /usr/share/games/talusfall.
# The same commit gives the same package, byte for byte: every file in it is
# dated at the commit (SOURCE_DATE_EPOCH, unless already set, as Debian's
# builders set it), its members are sorted and no build path is in it.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
package: deps-package
	$(call build-preset,desktop-release,-DCMAKE_INSTALL_PREFIX=/usr $(RELEASE_FLAGS) \
	  -DTALUSFALL_INSTALL_BINDIR=games -DTALUSFALL_INSTALL_DATADIR=share/games/talusfall)
	cd $(RELEASE_DIR) && $(if $(SOURCE_DATE_EPOCH),SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH)) \
	  cpack --config CPackConfig.cmake

# The desktop release as it lands: the package checked, linted, installed
# into a clean Debian root and started there.
release-check: deps-release-check
	bash packaging/desktop/check_release.sh

asan:
	$(MAKE) test PRESET=asan

gp2x-host:
	$(MAKE) test PRESET=gp2x-host

# Frame times with their share of the 16 ms frame and ratio to the floor, then
# start-up time and peak memory; bench/report.py explains each figure.
BENCH_DIR := $(BUILD_DIR)/bench
bench: build-tests
	./$(BENCH_DIR)/talusfall_bench --benchmark_repetitions=5 --benchmark_min_time=0.1 \
	  --benchmark_out=$(BENCH_DIR)/frames.json --benchmark_out_format=json >/dev/null
	python3 bench/report.py frames $(BENCH_DIR)/frames.json
	python3 bench/report.py startup $(BENCH_DIR)/talusfall_real_run

# Instructions per frame under callgrind, on sdl12-compat and on classic SDL.
bench-instructions: build-tests classic-sdl
	python3 bench/report.py instructions $(BENCH_DIR)/talusfall_instruction_counter \
	  "$$(bash tools/classic-sdl/unpack.sh $(CLASSIC_SDL_DIR))" $(BENCH_DIR)/instructions.txt

# Fails when a case's own instructions grew by more than 10% over the baseline.
bench-check: bench-instructions
	python3 bench/report.py check $(BENCH_DIR)/instructions.txt bench/instructions-baseline.txt

# A new baseline, to be committed with the reason it moved.
bench-baseline: bench-instructions
	cp $(BENCH_DIR)/instructions.txt bench/instructions-baseline.txt

# 600 real-time frames of the real loop: how evenly the frames are paced.
bench-pacing: build-tests
	python3 bench/report.py pacing $(BENCH_DIR)/talusfall_real_run 600

# The game in a virtual X server's window at 1x, 3x and on classic SDL: what the
# desktop's presentation costs (figures to watch, not targets).
bench-desktop: build-tests classic-sdl
	python3 bench/report.py desktop $(BENCH_DIR)/talusfall_real_run \
	  "$$(bash tools/classic-sdl/unpack.sh $(CLASSIC_SDL_DIR))" 600

assets: deps-assets
	/usr/bin/python3 tools/assets/make_assets.py data packaging/desktop/icons packaging/web/icons

# Every picture enlarged four times and the font at its real size, as PNGs.
previews: deps-assets
	/usr/bin/python3 tools/assets/preview.py build/previews

# The real game's screens, enlarged twice with sharp pixels for the README,
# and the page's beside them.
screenshots: build deps-test web-screenshots
	bash tests/whole_game/smoke_test.sh $(BUILD_DIR)/talusfall . docs/screenshots
	mogrify -scale 200% $(addprefix docs/screenshots/,intro.png menu.png play.png pause.png)

# Classic SDL 1.2.15, the console's library, unpacked beside the build (not
# installed) for running host programs against it instead of sdl12-compat.
CLASSIC_SDL_DIR := $(call cache-folder,classic-sdl,tools/classic-sdl/unpack.sh)
classic-sdl: deps-test
	@bash tools/classic-sdl/unpack.sh $(CLASSIC_SDL_DIR) >/dev/null

# The host tests once more, with classic SDL 1.2.15 loaded in place of
# sdl12-compat, so that the console library's differences show up here too
# (the browser's tests and those of the source tree alone need no SDL).
test-classic: classic-sdl build-tests
	@classic=$$(bash tools/classic-sdl/unpack.sh $(CLASSIC_SDL_DIR)); \
	LD_LIBRARY_PATH=$$classic ldd $(BUILD_DIR)/talusfall | grep -q "$$classic/libSDL-1.2.so.0" \
	  || { echo "test-classic: classic SDL is not the library loaded"; exit 1; }; \
	LD_LIBRARY_PATH=$$classic ctest --preset $(PRESET) --parallel $(JOBS) -LE 'browser|independent'

# The console's libraries for ARM, made from Debian's packages once per recipe
# in the cache (under its lock, should two builds need it at once) and found
# as build/gp2x-sysroot.
GP2X_SYSROOT_DIR := $(call cache-folder,gp2x-sysroot,tools/gp2x/make-sysroot.sh tools/private-apt.sh)
gp2x-sysroot: deps-gp2x
	@mkdir -p $(TALUSFALL_CACHE_DIR)
	@[ -f $(GP2X_SYSROOT_DIR)/sysroot/.recipe ] || \
	  flock $(GP2X_SYSROOT_DIR).lock bash tools/gp2x/make-sysroot.sh $(GP2X_SYSROOT_DIR) >/dev/null
	@bash tools/cache/link.sh $(GP2X_SYSROOT_DIR) build/gp2x-sysroot

# The console variant cross-built for ARM, linked statically against classic
# SDL 1.2, every test run under qemu.
gp2x-arm: gp2x-sysroot
	$(MAKE) test PRESET=gp2x-arm

# What goes onto the console's SD card: build/gp2x-package/talusfall/ and a zip.
GP2X_PACKAGE_DIR := build/gp2x-package
gp2x-package: gp2x-sysroot
	$(call build-preset,gp2x-release,,talusfall)
	rm -rf $(GP2X_PACKAGE_DIR)
	cmake --install build/gp2x-release --prefix $(GP2X_PACKAGE_DIR) --strip
	cd $(GP2X_PACKAGE_DIR) && zip -qr talusfall.zip talusfall
	@bash tools/gp2x/binary-makeup.sh $(GP2X_PACKAGE_DIR)/talusfall/talusfall.gpe \
	  build/gp2x-release/talusfall.gpe.map

clean:
	rm -rf build

# The browser build: the game as a web page, built with Emscripten in
# build/web (the page itself in build/web/page) and played in headless
# Chromium by the browser tests.
WEB_DIR := build/web/page
WEB_SCREENSHOTS_DIR := build/web/screenshots
WEB_PORT ?= 8080

# index.html with talusfall.js, talusfall.wasm and talusfall.data (data/).
web: deps-web
	$(call build-preset,web)

# Serves the page on this machine and prints its address.
web-run: web
	node tools/web/serve.mjs $(WEB_DIR) $(WEB_PORT)

# puppeteer-core as the lock file has it; it never downloads a browser.
node_modules/.package-lock.json: package.json package-lock.json
	PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

# The browser tests alone, one after another; `make test` runs them too. The
# replay test plays the page's games on the desktop game as well.
browser-test: web build node_modules/.package-lock.json
	for test in tests/platform/web/*_test.mjs; do node "$$test" . $(WEB_SCREENSHOTS_DIR) || exit 1; done

# The page's screens in the browser, beside the desktop's, a laptop's window
# in play, and the touch controls on a phone upright and sideways.
WEB_SCREENSHOTS := intro menu play pause ended desktop touch-portrait touch-landscape
web-screenshots: browser-test
	for shot in $(WEB_SCREENSHOTS); do \
	  cp $(WEB_SCREENSHOTS_DIR)/$$shot.png docs/screenshots/web-$$shot.png; \
	done

# The whole suite STRESS_ROUNDS times at full parallelism beside a CPU load
# of its own: a test that fails only under load or by the timing of another
# thread fails here. The browser tests, each a Chromium of its own, play in
# the first round only, and the tests of the source tree alone in none.
STRESS_ROUNDS ?= 3
test-stress: build-tests $(BROWSER_PAGE)
	bash tests/support/stress.sh $(PRESET) $(STRESS_ROUNDS)

# CI as a small, busy machine runs it: .ci/run in a fresh clone of what is
# committed, on the cores CI_CORES (two) beside a busy loop on each of them.
CI_CORES ?= 0,1
ci-under-load:
	bash .ci/under-load $(CI_CORES)

# The four files of the page as the build measured them: their bytes, and
# those of the Brotli and gzip forms stored beside them.
web-sizes: web
	@cat $(WEB_DIR)/sizes.txt

# The cold first frame (on this machine and over Fast 4G) and the main
# thread's share on the intro, in play and paused, medians of WEB_RUNS runs.
WEB_RUNS ?= 5
web-timings: web node_modules/.package-lock.json
	node tests/platform/web/measure_page.mjs . $(WEB_RUNS)

# Long random play and fuzzed buttons; what either finds is written as a replay
# into build/findings/.
SOAK_FRAMES ?= 1000000
FUZZ_SECONDS ?= 60
FINDINGS_DIR := $(CURDIR)/build/findings

soak: build-tests
	TALUSFALL_SOAK_FRAMES=$(SOAK_FRAMES) TALUSFALL_FINDINGS_DIR=$(FINDINGS_DIR) \
	  ./$(BUILD_DIR)/tests/soak_test

fuzz: deps-fuzz
	$(call build-preset,fuzz)
	@bash tests/fuzz/run.sh build/fuzz/tests/fuzz/frames_fuzzer $(FUZZ_SECONDS) $(FINDINGS_DIR) \
	  build/fuzz/corpus tests/fuzz/corpus

# The handheld port: the desktop variant for today's aarch64, armhf and x86_64
# Linux handhelds, as port collections install it, its libraries bundled.
# Built with Debian 11's compilers against Debian 11's packages of each
# architecture, so that firmware as old as glibc 2.30 runs it; tested under
# qemu in roots of Debian 11 and 12. The roots (tools/handheld/make-root.sh)
# are kept outside the clone, made anew only when their recipe changes.
HANDHELD_DIR := $(TALUSFALL_CACHE_DIR)/handheld
# The handheld presets find their compiler and sysroot here.
export TALUSFALL_HANDHELD_DIR := $(abspath $(HANDHELD_DIR))
HANDHELD_PACKAGE_DIR := build/handheld-package
# Debian's name for each architecture, and the port's.
HANDHELD_ARCHS := arm64:aarch64 armhf:armhf amd64:x86_64
debian-arch = $(firstword $(subst :, ,$(filter %:$(1),$(HANDHELD_ARCHS))))

# A root per suite, Debian architecture and kind:
# $(HANDHELD_DIR)/SUITE/ARCH/{toolchain,sysroot,firmware}. The script itself
# knows when a root is up to date with its recipe.
$(HANDHELD_DIR)/%/.recipe: FORCE | deps-handheld
	@bash tools/handheld/make-root.sh $(subst /, ,$*) $(HANDHELD_DIR)/$(dir $*) >/dev/null
FORCE:
sysroot-recipe = $(HANDHELD_DIR)/bullseye/$(1)/sysroot/.recipe

# The desktop variant for each ARM architecture, every test run under qemu.
handheld-arm64: $(call sysroot-recipe,arm64)
	$(MAKE) test PRESET=handheld-arm64
handheld-armhf: $(call sysroot-recipe,armhf)
	$(MAKE) test PRESET=handheld-armhf

# build/handheld-package/port/ (Talusfall.sh and talusfall/) and its zip, and
# build/handheld-package/ports/talusfall/, the port as the collection's
# repository takes it. Each binary's libraries come from its sysroot.
handheld-package: $(foreach arch,arm64 armhf amd64,$(call sysroot-recipe,$(arch)))
	$(MAKE) build PRESET=handheld-arm64
	$(MAKE) build PRESET=handheld-armhf
	$(MAKE) build PRESET=handheld-x86_64
	bash packaging/handheld/make-port.sh . $(HANDHELD_PACKAGE_DIR) \
	  aarch64:build/handheld-arm64/talusfall:$(HANDHELD_DIR)/bullseye/arm64/sysroot:aarch64-linux-gnu \
	  armhf:build/handheld-armhf/talusfall:$(HANDHELD_DIR)/bullseye/armhf/sysroot:arm-linux-gnueabihf \
	  x86_64:build/handheld-x86_64/talusfall:$(HANDHELD_DIR)/bullseye/amd64/sysroot:x86_64-linux-gnu

# The submission form held to the collection's rules; the port's zip
# unpacked into firmware-like roots of Debian 11 and 12 for each architecture
# and started there as its launch script starts it, the architectures side by
# side. The default preset's own build, which needs Debian 12's glibc, stands
# in for a port too new for its firmware.
HANDHELD_PORT_TESTS := $(foreach pair,$(HANDHELD_ARCHS),handheld-port-test-$(lastword $(subst :, ,$(pair))))
handheld-port-test: handheld-package \
	$(foreach suite,bullseye bookworm,$(foreach arch,arm64 armhf amd64,$(HANDHELD_DIR)/$(suite)/$(arch)/firmware/.recipe))
	$(MAKE) build PRESET=default
	@bash tests/packaging/handheld/submission_test.sh $(HANDHELD_PACKAGE_DIR) . build/handheld-submission-test
	@$(MAKE) -j$(JOBS) $(HANDHELD_PORT_TESTS)
handheld-port-test-%:
	@bash tests/packaging/handheld/port_test.sh $* $(HANDHELD_PACKAGE_DIR) \
	  $(HANDHELD_DIR)/bullseye/$(call debian-arch,$*) $(HANDHELD_DIR)/bookworm/$(call debian-arch,$*)/firmware \
	  . build/handheld-port-test/$* $(if $(filter x86_64,$*),build/default/talusfall)

# All of it. Part of `make test` wherever the cross compilers are installed;
# under CI it installs them and is never skipped.
handheld-test:
	@if [ -n "$$CI" ]; then $(MAKE) deps-handheld; fi
	@if command -v aarch64-linux-gnu-ld >/dev/null && command -v arm-linux-gnueabihf-ld >/dev/null; then \
	  $(MAKE) handheld-arm64 && $(MAKE) handheld-armhf && $(MAKE) handheld-port-test; \
	else \
	  echo "handheld-test: skipped, the cross binutils are not installed (make deps-handheld installs them)"; \
	fi

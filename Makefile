# The two everyday commands are `make run` and `make test`; both install what is
# missing and build first.

MAKEFLAGS += --no-print-directory

PRESET ?= default
BUILD_DIR := build/$(PRESET)

# Debian packages the game, its tests and its tools need.
PACKAGES := cmake g++ pkg-config \
	libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev \
	googletest libgtest-dev libbenchmark-dev valgrind \
	python3-pil python3-fonttools \
	xvfb xauth xdotool imagemagick \
	libcaca0

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: all deps configure build run test asan gp2x-host bench assets previews screenshots classic-sdl clean

# The desktop window shows the console's 320x240 screen enlarged, pixels kept sharp.
SCALE ?= 3

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get -o DPkg::Lock::Timeout=600 update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) --parallel

run: build
	SDL12COMPAT_WINDOW_SCALING=$(SCALE) SDL12COMPAT_SCALE_METHOD=nearest ./$(BUILD_DIR)/talusfall

test: build
	ctest --preset $(PRESET)

asan:
	$(MAKE) test PRESET=asan

gp2x-host:
	$(MAKE) test PRESET=gp2x-host

bench: build
	./$(BUILD_DIR)/bench/talusfall_bench

assets: deps
	/usr/bin/python3 tools/assets/make_assets.py data

# Every picture enlarged four times and the font at its real size, as PNGs.
previews: deps
	/usr/bin/python3 tools/assets/preview.py build/previews

# The real game's screens, enlarged twice with sharp pixels for the README.
screenshots: build
	bash tests/smoke_test.sh $(BUILD_DIR)/talusfall . docs/screenshots
	mogrify -scale 200% docs/screenshots/*.png

# Classic SDL 1.2.15, the console's library, unpacked beside the build (not
# installed) for running host programs against it instead of sdl12-compat.
CLASSIC_SDL_DIR := build/classic-sdl
classic-sdl: deps
	@bash tools/classic-sdl/unpack.sh $(CLASSIC_SDL_DIR) >/dev/null

clean:
	rm -rf build

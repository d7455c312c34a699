# The front door: `make run` and `make test` set up everything they need on Debian 12.
.PHONY: all deps sources build run web check test test-release test-asan test-fuzz test-web format format-check lint fuzz soak bench golden install clean

JOBS ?= $(shell nproc)
ARGS ?=
# Seconds each fuzzer runs in `make fuzz`, and in `make test`.
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30
# Ticks of `make soak`, over all its games.
SOAK_TICKS ?= 1000000
PREFIX ?= /usr/local
SOURCES = $(shell git ls-files '*.cpp' '*.hpp' 2>/dev/null || find app stages world enemies bosses final platform tools tests -name '*.[ch]pp')

all: build

deps:
	@scripts/install-deps.sh

# Configure a preset once; later builds only rebuild what changed.
build/%/build.ninja: | deps
	cmake --preset $* >/dev/null

# The release preset links an SDL2 built from Debian's source of the installed version
# (cmake/Sdl2.cmake says why): it is fetched into build/sources once, and again when
# libsdl2-dev moves to another version or the cache is damaged. Offline, the configure
# warns and links the system's SDL2.
SDL2_VERSION = $(shell dpkg-query -W -f='$${source:Version}' libsdl2-dev 2>/dev/null)
sources: | deps
	@scripts/debian-source.sh build/sources libsdl2=$(SDL2_VERSION) || \
	  echo "make: Debian's source of SDL2 cannot be fetched; the build links the system's SDL2"

# What the release build stands on; its sources step runs every time (a phony order-only
# prerequisite), so that a stale or damaged cache is fetched again.
build/release/build.ninja: | sources

build: build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

# The game and its Data folder only: a player need not wait for the tests to build.
run: build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target zephyrion data
	build/release/bin/zephyrion $(ARGS)

# The web build: build/web/ is a static folder that any web server can serve. It takes the
# Data folder, the music for the page and the icon from the desktop build.
build/wasm/build.ninja: | deps
	cmake --preset web >/dev/null

web: build/release/build.ninja build/wasm/build.ninja
	cmake --build --preset release -j $(JOBS) --target data icons zephyrion-pack
	cmake --build --preset web -j $(JOBS)

# The inner loop: the format check, the release build and its suite without the tests in
# a window (and without the browser's).
check: format-check build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	ctest --preset check -j $(JOBS)

test: format-check test-release lint test-asan test-fuzz test-web

test-release: build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

test-asan: build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The page in headless Chromium, driven by playwright-core from npm (pinned by its lock
# file, installed into the build tree).
build/web-tests/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json | deps
	mkdir -p build/web-tests
	cp tests/web/package.json tests/web/package-lock.json build/web-tests/
	cd build/web-tests && npm ci --no-audit --no-fund --loglevel=error

test-web: web build/web-tests/node_modules/.package-lock.json
	NODE_PATH=build/web-tests/node_modules node --test tests/web/web_test.js

# A short run of every fuzzer, so that every test run fuzzes a little. The fuzzers live in
# the sanitizer build (the fuzz build preset builds them alone).
test-fuzz: build/asan/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz/run_fuzzers.sh build/asan/bin build/asan/fuzzing $(FUZZ_TEST_SECONDS) $(JOBS)

fuzz: build/asan/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz/run_fuzzers.sh build/asan/bin build/asan/fuzzing $(FUZZ_SECONDS) $(JOBS)

# The long soak under the sanitizers: the monkey plays SOAK_TICKS ticks.
soak: build/asan/build.ninja
	cmake --preset asan -DZEPHYRION_SOAK_TICKS=$(SOAK_TICKS) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset soak -j $(JOBS)

format: | deps
	clang-format -i $(SOURCES)

format-check: | deps
	@echo "clang-format --dry-run -Werror (all sources)"
	@clang-format --dry-run -Werror $(SOURCES)

# clang-tidy over the release build's sources. A file is checked again only when what its
# findings depend on changed since a check found it clean, here (build/release/lint-cache)
# or anywhere (scripts/lint-clean, which a check without findings rewrites: commit it with
# the change). A whole check takes about a quarter of an hour of processor time.
lint: format-check build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	scripts/lint.py build/release --jobs $(JOBS) --record scripts/lint-clean

# Benchmarks of the tick, the frame, the simulator, and start-up, memory and CPU in a
# window side by side with other games, written to docs/performance.md (CPU=N pins them to
# another core, ROUNDS=N rounds of the comparison, PEERS=0 skips the comparison, which
# installs noiz2sa and chromium-bsu).
bench: build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	tools/bench/write-report.sh build/release/bin docs/performance.md

# Records the golden replays of tests/golden again, for a change that is meant to change
# the game (see CONTRIBUTING.md).
golden: build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target zephyrion-sim data
	tests/golden/record.sh build/release/bin/zephyrion-sim

install: build
	cmake --install build/release --prefix $(PREFIX) --strip

clean:
	rm -rf build

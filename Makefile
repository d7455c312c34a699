# The front door: `make run` and `make test` set up everything they need on Debian 12.
.PHONY: all deps build run test test-release test-asan format format-check lint fuzz soak bench install clean

JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local
SOURCES = $(shell git ls-files '*.cpp' '*.hpp' 2>/dev/null || find app world enemies bosses final platform tools tests -name '*.[ch]pp')

all: build

deps:
	@scripts/install-deps.sh

# Configure a preset once; later builds only rebuild what changed.
build/%/build.ninja: | deps
	cmake --preset $* >/dev/null

build: build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

run: build
	build/release/bin/zephyrion $(ARGS)

test: format-check test-release test-asan

test-release: build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

test-asan: build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

format: | deps
	clang-format -i $(SOURCES)

format-check: | deps
	@echo "clang-format --dry-run -Werror (all sources)"
	@clang-format --dry-run -Werror $(SOURCES)

lint: format-check build/release/build.ninja
	run-clang-tidy-14 -p build/release -quiet -j $(JOBS) '/(app|world|enemies|bosses|final|platform|tools|tests)/'

install: build
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build

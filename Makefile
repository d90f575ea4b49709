# Wraps the CMake presets. `make demo` and `make test` set the machine up first.
JOBS ?= $(shell nproc)
SECONDS ?= 60

.PHONY: all setup build demo test check bench fuzz install clean

all: build

setup:
	@bash scripts/setup

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

demo: build
	@bash scripts/demo

# The whole suite: release, then AddressSanitizer + UBSan, then ThreadSanitizer on the threaded tests.
test: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The release suite alone, for a quick look while working.
check: build
	ctest --preset release -j $(JOBS)

bench: build
	@bash scripts/bench

fuzz: setup
	@bash scripts/fuzz $(SECONDS)

install: build
	cmake --install build/release $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf build

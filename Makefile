# Wraps the CMake presets. `make demo` and `make test` set the machine up first.
JOBS ?= $(shell nproc)
SECONDS ?= 60

.PHONY: all setup build demo test check bench fuzz install package clean

# Make's own "Entering directory" lines say nothing to the user.
MAKEFLAGS += --no-print-directory
BUILD_FLAGS = -j $(JOBS) -- --no-print-directory

all: build

setup:
	@bash scripts/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release $(BUILD_FLAGS)

# The build's output goes to a log; only its warnings and errors are shown.
demo: setup
	@cmake --preset release >/dev/null
	@echo "Building (output in build/release/build.log)..."
	@cmake --build --preset release $(BUILD_FLAGS) >build/release/build.log 2>&1 || \
		{ cat build/release/build.log; exit 1; }
	@grep -E "warning:" build/release/build.log || true
	@bash scripts/demo

# The whole suite: release, then AddressSanitizer + UBSan, then ThreadSanitizer on the threaded tests.
test: setup
	cmake --preset release >/dev/null
	cmake --build --preset release $(BUILD_FLAGS)
	ctest --preset release -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan $(BUILD_FLAGS)
	ctest --preset asan -j $(JOBS)
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan $(BUILD_FLAGS)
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

# Debian packages of the build: libsaffron0, libsaffron-dev and saffron, in build/release/packages.
package: build
	@cd build/release && cpack -B packages >packages.log 2>&1 || { cat packages.log; exit 1; }
	@ls build/release/packages/*.deb

clean:
	rm -rf build

#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the README's example against it, once with
# pkg-config and once with CMake's find_package; each program must run and write its picture.
set -euo pipefail
build_dir=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
export SAFFRON_DISPLAY=headless

mkdir "$scratch/pkg-config"
cd "$scratch/pkg-config"
PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" \
	g++ "$source_dir/examples/hello/hello.cpp" -o hello \
	$(PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" pkg-config --cflags --libs saffron)
./hello
test -s hello.png

cmake -S "$source_dir/examples/hello" -B "$scratch/cmake" \
	-DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
cd "$scratch/cmake"
./hello
test -s hello.png
echo "installed package: pkg-config and find_package builds both run"

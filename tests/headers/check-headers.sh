#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds a program that names the kit headers in
# every form applications use, against the installed package; the program must run. Then each
# installed header must compile on its own, as the first and only include of a file.
set -euo pipefail
build_dir=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
export PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig"
cd "$scratch"
g++ -std=c++20 "$source_dir"/tests/headers/*.cpp -o headers $(pkg-config --cflags --libs saffron)
SAFFRON_DISPLAY=headless ./headers
echo "installed package: every kit header form compiles and the program runs"

flags=$(pkg-config --cflags saffron)
include_dir=$(pkg-config --variable=includedir saffron)
cd "$include_dir"
find . -name '*.h' -printf '%P\n' | sort | xargs -P3 -I{} sh -c \
	'printf "#include <%s>\n" "$1" | g++ -std=c++20 -fsyntax-only -x c++ - '"$flags"' \
		|| { echo "$1 does not compile on its own"; exit 255; }' header {}
echo "installed package: each of $(find . -name '*.h' | wc -l) headers compiles on its own"

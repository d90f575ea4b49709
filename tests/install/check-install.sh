#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs, with no loader path set, what users run


set -euo pipefail
build_dir=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

prefix=$scratch/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
export SAFFRON_DISPLAY=headless
export LD_LIBRARY_PATH=
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

# run WHAT PROGRAM [ARGUMENT...]: runs it, saying which failed to start or ended in error.
run() {
	what=$1
	shift
	"$@" || fail "$what: $* ended with status $?"
}

mkdir "$scratch/pkg-config"
cd "$scratch/pkg-config"
g++ "$source_dir/examples/hello/hello.cpp" -o hello $(pkg-config --cflags --libs saffron)
run "the example built with pkg-config" ./hello
test -s hello.png || fail "the example built with pkg-config wrote no picture"

cmake -S "$source_dir/examples/hello" -B "$scratch/cmake" \
	-DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
cd "$scratch/cmake"
run "the example built with CMake" ./hello
test -s hello.png || fail "the example built with CMake wrote no picture"

# Only the settings store: with --as-needed the program records no need of the kit, which the
# widgets library must then find by itself.
mkdir "$scratch/widgets-only"
cd "$scratch/widgets-only"
cat >counter.cpp <<'EOF'
#include <settings/Save.h>

int main()
{
	MSave save("counter");
	save.AddInt32("counter.settings", "count", 7, true);
	int32 count = 0;
	save.FindInt32("counter.settings", "count", &count, 0);
	return count == 7 ? 0 : 1;
}
EOF
g++ counter.cpp -o counter -Wl,--as-needed $(pkg-config --cflags --libs saffron)
run "a program using only the widgets" ./counter
test -s counter.settings || fail "the program using only the widgets wrote no settings"

# Programs written the way applications for the platform are written, each one file: they must
# compile and link against the installed package unchanged.
mkdir "$scratch/apps"
for app in "$source_dir"/examples/apps/*.cpp; do
	[ -e "$app" ] || continue
	name=$(basename "$app" .cpp)
	g++ -std=c++17 "$app" -o "$scratch/apps/$name" $(pkg-config --cflags --libs saffron) ||
		fail "examples/apps/$name.cpp does not build against the installed package"
done

run "the installed saffron" "$prefix/bin/saffron" --help >/dev/null
dump=$(run "the installed saffron" "$prefix/bin/saffron" settings dump counter.settings)
grep -q "^count int32 7$" <<<"$dump" || fail "saffron settings dump printed: $dump"

echo "installed package: the example (pkg-config and CMake), the application examples, a widgets-only program and saffron run"

#!/usr/bin/env bash
# Builds the Debian packages with CPack, unpacks them into a scratch root with dpkg -x and builds
# the README's example against that root, with pkg-config and with CMake; both must run with no
# loader path set. The packages must depend on what their libraries link and on each other.
set -euo pipefail
build_dir=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

(cd "$build_dir" && cpack -B "$scratch/packages" >"$scratch/cpack.log" 2>&1) ||
	{ cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
packages=("$scratch"/packages/*.deb)
[ ${#packages[@]} -eq 3 ] || fail "expected three packages, got: ${packages[*]##*/}"

depends() {
	dpkg-deb -f "$scratch"/packages/"$1"_*.deb Depends
}
grep -q "libfreetype6" <<<"$(depends libsaffron0)" ||
	fail "libsaffron0 does not depend on FreeType: $(depends libsaffron0)"
grep -q "libsaffron0 (= " <<<"$(depends libsaffron-dev)" ||
	fail "libsaffron-dev does not depend on libsaffron0: $(depends libsaffron-dev)"
grep -q "libsaffron0 (= " <<<"$(depends saffron)" ||
	fail "saffron does not depend on libsaffron0: $(depends saffron)"

root=$scratch/root
for package in "${packages[@]}"; do
	dpkg -x "$package" "$root"
done
test -x "$root/usr/bin/saffron" || fail "no /usr/bin/saffron in the packages"
# The generated kit headers belong to the -dev package like every other header.
for header in Be.h AppKit.h interface/Window.h kernel/OS.h; do
	test -f "$root/usr/include/saffron/$header" || fail "no <$header> in the packages"
done

export SAFFRON_DISPLAY=headless
export LD_LIBRARY_PATH=
mkdir "$scratch/pkg-config"
cd "$scratch/pkg-config"
g++ "$source_dir/examples/hello/hello.cpp" -o hello \
	$(PKG_CONFIG_PATH="$root/usr/lib/pkgconfig" pkg-config --cflags --libs saffron)
./hello || fail "the example built with pkg-config against the packages failed"
test -s hello.png || fail "the example built against the packages wrote no picture"

cmake -S "$source_dir/examples/hello" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$root/usr" \
	>/dev/null
cmake --build "$scratch/cmake" >/dev/null
cd "$scratch/cmake"
./hello || fail "the example built with CMake against the packages failed"
"$root/usr/bin/saffron" --help >/dev/null || fail "the packaged saffron does not start"
echo "packages: ${packages[*]##*/} unpack and build the example"

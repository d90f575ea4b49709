#!/usr/bin/env bash
# Installs the build into a scratch prefix and compiles each installed public header on its own,
# as C++17 and as C++20, with the flags saffron.pc gives: every header includes what it uses and
# none needs a newer language than C++17.
set -euo pipefail
build_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

prefix=$scratch/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
cflags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags saffron)
include=$prefix/include/saffron
headers=$(cd "$include" && find . -name '*.h' | sed 's|^\./||' | sort)
[ -n "$headers" ] || { echo "FAIL: no headers installed under $include" >&2; exit 1; }

# compile STANDARD HEADER: one translation unit that includes the header alone.
compile() {
	echo "#include <$2>" | g++ -std="$1" -fsyntax-only -Wall -Wextra -Werror $cflags -x c++ - \
		2>"$scratch/errors.$1.${2//\//_}" ||
		{ echo "FAIL: <$2> does not compile on its own as $1:" >&2;
			cat "$scratch/errors.$1.${2//\//_}" >&2; return 1; }
}
export -f compile
export cflags scratch

failed=0
for standard in c++17 c++20; do
	printf '%s\n' $headers | xargs -P 3 -I{} bash -c 'compile "$0" "$1"' "$standard" {} ||
		failed=1
done
[ "$failed" -eq 0 ] || exit 1
echo "public headers: $(wc -w <<<"$headers") compile on their own as C++17 and C++20"

#!/usr/bin/env bash
# Every C++ block of the README and of docs/ builds against the installed package, as a reader
# would build it. Blocks fenced as ```cpp are compiled: a block with a main() is linked into a
# program, any other compiled on its own. Blocks fenced as ```sh or ```text, and indented
# blocks, are commands and their output and are not compiled; a fence that names no language
# is refused, so that no block escapes by being unmarked.
set -euo pipefail
build_dir=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
export PKG_CONFIG_PATH=$scratch/prefix/lib/pkgconfig
cflags=$(pkg-config --cflags saffron)
libs=$(pkg-config --libs saffron)

failed=0
count=0
mkdir "$scratch/blocks"
for page in "$source_dir/README.md" "$source_dir"/docs/*.md; do
	name=$(basename "$page" .md)
	# Writes each ```cpp block to NAME-LINE.cpp (LINE: where it starts); prints the lines of
	# fences that name no language.
	unmarked=$(awk -v out="$scratch/blocks/$name" '
		/^```/ {
			if (inside) { inside = 0; next }
			inside = 1
			language = substr($0, 4)
			if (language == "") { print NR }
			file = (language == "cpp") ? out "-" NR ".cpp" : ""
			next
		}
		inside && file != "" { print > file }
	' "$page")
	for line in $unmarked; do
		echo "FAIL: ${page#"$source_dir"/}:$line: a code block names no language (cpp, sh or text)" >&2
		failed=1
	done
done

for block in "$scratch"/blocks/*.cpp; do
	[ -e "$block" ] || continue
	count=$((count + 1))
	where=$(basename "$block" .cpp)
	if grep -q "^int main" "$block"; then
		command=(g++ -Wall -Wextra -Werror $cflags "$block" -o "${block%.cpp}" $libs)
	else
		command=(g++ -Wall -Wextra -Werror $cflags -c "$block" -o "${block%.cpp}.o")
	fi
	if ! "${command[@]}" 2>"$scratch/errors"; then
		echo "FAIL: the C++ block at ${where%-*}.md line ${where##*-} does not build:" >&2
		cat "$scratch/errors" >&2
		failed=1
	fi
done
[ "$failed" -eq 0 ] || exit 1
echo "documentation: $count C++ blocks build"

#!/usr/bin/env bash
# check-symbols.sh SHARED STATIC [PUBLIC-INTERNAL...]: what a shared library exports is its public
# API and nothing else. SHARED's dynamic symbol table holds no symbol of namespace saffron except
# those of the PUBLIC-INTERNAL classes named (saffron::Desktop); STATIC, an archive of the same
# objects, has no symbol outside namespace saffron that the objects define as global yet hide,
# which is what a public class or function without _EXPORT turns into.
set -euo pipefail
shared=$1
static=$2
shift 2

fail=0
allowed='^$'
for name in "$@"; do
	allowed="$allowed|^(vtable for |typeinfo for |typeinfo name for )?$name(::|$)"
done

exported=$(nm -D --defined-only "$shared" | awk '{ print $3 }' | c++filt |
	grep -E '(^| )saffron::' | grep -vE "$allowed" || true)
if [ -n "$exported" ]; then
	echo "FAIL: $(basename "$shared") exports internals:" >&2
	sed 's/^/    /' <<<"$exported" | head -50 >&2
	fail=1
fi

# Columns of readelf -s: Num Value Size Type Bind Vis Ndx Name. Names beginning with two
# underscores are the compiler's and the sanitizers' own.
hidden=$(readelf -sW "$static" |
	awk '$5 == "GLOBAL" && $6 == "HIDDEN" && $7 != "UND" && $8 !~ /^__/ { print $8 }' |
	c++filt | grep -vE '^((vtable|typeinfo|typeinfo name|VTT|guard variable) for )?saffron::' |
	grep -vE '^(construction vtable for .*in-)saffron::' | sort -u || true)
if [ -n "$hidden" ]; then
	echo "FAIL: public symbols $(basename "$shared") does not export (mark them _EXPORT, or put" \
		"internals in namespace saffron):" >&2
	sed 's/^/    /' <<<"$hidden" | head -200 >&2
	fail=1
fi

[ "$fail" -eq 0 ] || exit 1
echo "$(basename "$shared"): $(nm -D --defined-only "$shared" | wc -l) symbols exported, no internals"

# Helpers of the end-to-end scripts, sourced by each: the program under test with its output in
# files, bounded waits on its lines and its end, and its windows.
set -u
# xdotool and xprop read and print UTF-8 text.
LC_ALL=C.UTF-8
export LC_ALL

e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/saffron-e2e.XXXXXX") || exit 1
program_pid=
program_out="$e2e_work/out"
program_err="$e2e_work/err"

e2e_cleanup() {
	if [ -n "$program_pid" ]; then
		kill "$program_pid" 2>/dev/null
		wait "$program_pid" 2>/dev/null
	fi
	rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT
trap 'exit 143' HUP INT TERM

fail() {
	echo "FAIL: $*" >&2
	echo "--- standard output of the program:" >&2
	cat "$program_out" >&2 2>/dev/null
	echo "--- standard error of the program:" >&2
	cat "$program_err" >&2 2>/dev/null
	exit 1
}

# start_program COMMAND [ARGUMENT...]: runs it in the background, output into files.
start_program() {
	"$@" >"$program_out" 2>"$program_err" &
	program_pid=$!
}

# wait_for_line LINE [SECONDS]: waits, 10 s at most, until the program has printed LINE whole.
wait_for_line() {
	limit=$((${2:-10} * 20))
	tries=0
	until grep -q -F -x -- "$1" "$program_out" 2>/dev/null; do
		tries=$((tries + 1))
		[ "$tries" -gt "$limit" ] && fail "no line \"$1\""
		sleep 0.05
	done
}

# count_lines PREFIX: how many lines the program has printed that begin with PREFIX.
count_lines() {
	grep -c -F -- "$1" "$program_out" 2>/dev/null || true
}

# program_running: whether the program has not ended yet (an ended one may linger unreaped).
program_running() {
	state=$(ps -o stat= -p "$program_pid" 2>/dev/null) || return 1
	[ "${state#Z}" = "$state" ]
}

# wait_for_end SECONDS: waits until the program has ended and sets program_status.
wait_for_end() {
	limit=$(($1 * 20))
	tries=0
	while program_running; do
		tries=$((tries + 1))
		[ "$tries" -gt "$limit" ] && fail "the program still runs after $1 s"
		sleep 0.05
	done
	wait "$program_pid"
	program_status=$?
	program_pid=
}

# window_id TITLE: the id of the mapped window whose title is exactly TITLE (a grep pattern,
# anchored); waits, 10 s at most, for it to appear.
window_id() {
	tries=0
	until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) &&
		[ -n "$id" ]; do
		tries=$((tries + 1))
		[ "$tries" -gt 200 ] && fail "no window titled \"$1\""
		sleep 0.05
	done
	echo "$id"
}

# window_origin ID: "X Y", the window's top-left corner on the screen.
window_origin() {
	xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
		END { print x, y }'
}

# wait_until WHAT COMMAND...: waits, 10 s at most, until COMMAND succeeds.
wait_until() {
	what=$1
	shift
	tries=0
	until "$@"; do
		tries=$((tries + 1))
		[ "$tries" -gt 200 ] && fail "$what"
		sleep 0.05
	done
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
	[ "$2" = "$3" ] || fail "$1: expected \"$2\", got \"$3\""
}

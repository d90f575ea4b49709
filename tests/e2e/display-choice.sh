#!/bin/sh
# SAFFRON_DISPLAY and DISPLAY choose the display: X11 when DISPLAY is set and SAFFRON_DISPLAY is
# not, headless when it says so, and headless with one line on standard error when the X
# display cannot be opened or SAFFRON_DISPLAY is unknown. A program that asked for X11 with
# SAFFRON_DISPLAY=x11 ends with status 2 and one line instead. On the headless desktop the
# probe drives itself and ends.
#   display-choice.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

# run_headless EXPECTED_STDERR ENVIRONMENT...: the probe must run headless to its end.
run_headless() {
	expected=$1
	shift
	env "$@" "$probe" >"$program_out" 2>"$program_err" || fail "the probe failed with $*"
	wait_for_line "done" 1
	expect_equal "standard error with $*" "$expected" "$(cat "$program_err")"
}

run_headless "" SAFFRON_DISPLAY=headless
xwininfo -root -tree | grep -q "Saffron probe" && fail "a headless probe made X windows"
run_headless 'saffron: cannot open the X display ":9999"; using the headless desktop' \
	-u SAFFRON_DISPLAY DISPLAY=:9999
env SAFFRON_DISPLAY=x11 DISPLAY=:9999 "$probe" >"$program_out" 2>"$program_err"
expect_equal "exit status when the X display asked for cannot be opened" 2 "$?"
expect_equal "standard error when the X display asked for cannot be opened" \
	'saffron: cannot open the X display ":9999"' "$(cat "$program_err")"
expect_equal "standard output when the X display asked for cannot be opened" "" \
	"$(cat "$program_out")"
run_headless 'saffron: SAFFRON_DISPLAY="wayland" is neither x11 nor headless; using the headless desktop' \
	SAFFRON_DISPLAY=wayland

# DISPLAY alone means X11: the probe's window appears and it waits for input.
env -u SAFFRON_DISPLAY "$probe" >"$program_out" 2>"$program_err" &
program_pid=$!
wait_for_line "ready"
"$probe" close "$(window_id "Saffron probe")" || fail "could not ask the window to close"
wait_for_end 10
expect_equal "exit status of the X11 probe" 0 "$program_status"

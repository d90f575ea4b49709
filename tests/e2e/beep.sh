#!/bin/sh
# beep() rings the X display's bell: it succeeds in a program with no terminal to ring instead.
# On the headless display, with no terminal either, nothing can ring and it says so.
#   beep.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

setsid -w env SAFFRON_DISPLAY=x11 "$probe" beep </dev/null >"$program_out" 2>"$program_err"
expect_equal "beep's status on the X display without a terminal" 0 "$?"
expect_equal "beep's standard error on the X display" "" "$(cat "$program_err")"
setsid -w env SAFFRON_DISPLAY=headless "$probe" beep </dev/null >"$program_out" 2>"$program_err"
expect_equal "beep's status with neither an X display nor a terminal" 1 "$?"

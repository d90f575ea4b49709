#!/bin/sh
# When the X server goes away under a running program, it ends within a few seconds with one
# line on standard error and status 1: no crash, no hang.
#   probe-lost-display.sh PROGRAM [ARGUMENT...]   (stays open with a real display)
#   probe-lost-display.sh --title TITLE PROGRAM [ARGUMENT...]   waits for that window instead
#                                                                of a "ready" line
. "$(dirname "$0")/lib.sh"
title=
if [ "$1" = "--title" ]; then
	title=$2
	shift 2
fi

start_program "$@"
if [ -n "$title" ]; then
	window_id "$title" >/dev/null
else
	wait_for_line "ready"
fi
killed=$(date +%s%N)
kill "$SAFFRON_E2E_XVFB_PID"
wait_for_end 5
echo "the program ended $((($(date +%s%N) - killed) / 1000000)) ms after the X server was killed"
expect_equal "exit status" 1 "$program_status"
expect_equal "standard error" "saffron: lost the connection to the X display \"$DISPLAY\"" \
	"$(cat "$program_err")"

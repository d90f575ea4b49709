#!/bin/sh
# Cursors on a real X server: a view's system shape and the application's picture are defined
# on the window, and hiding takes the pointer away.
#   cursor.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

SAFFRON_DISPLAY=x11 "$probe" cursor >"$program_out" 2>"$program_err"
expect_equal "the probe's status" 0 "$?"
expect_equal "what the pointer showed" "cursor 10 0 -1" "$(cat "$program_out")"
expect_equal "the probe's standard error" "" "$(cat "$program_err")"

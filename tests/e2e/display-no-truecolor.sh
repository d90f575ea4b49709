#!/bin/sh
# An X display with no true-colour visual of 15 bits or more (an 8-bit server) is not used: a
# program that asked for X11 and the gallery end with status 2 and one line saying so, a
# program that only found DISPLAY set says so and goes on headless.
#   display-no-truecolor.sh SAFFRON PROBE
. "$(dirname "$0")/lib.sh"
saffron=$1
probe=$2
line="saffron: the X display \"$DISPLAY\" has no true-colour visual of 15 bits or more"

env SAFFRON_DISPLAY=x11 "$probe" >"$program_out" 2>"$program_err"
expect_equal "exit status of the probe" 2 "$?"
expect_equal "standard error of the probe" "$line" "$(cat "$program_err")"

XDG_CONFIG_HOME="$e2e_work/config"
export XDG_CONFIG_HOME
env -u SAFFRON_DISPLAY "$saffron" gallery --out "$e2e_work/shots" >"$program_out" 2>"$program_err"
expect_equal "exit status of the gallery" 2 "$?"
expect_equal "standard error of the gallery" "$line" "$(cat "$program_err")"
[ -e "$XDG_CONFIG_HOME" ] && fail "the gallery made its settings"

env -u SAFFRON_DISPLAY "$probe" >"$program_out" 2>"$program_err" || fail "the headless probe failed"
wait_for_line "done" 1
expect_equal "standard error of the headless probe" "$line; using the headless desktop" \
	"$(cat "$program_err")"

#!/bin/sh
# What the probe's views draw is on the X screen (read back with xwd), and comes back when a
# window is mapped again, from the display's own copy, without the window drawing.
#   probe-pixels.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe"
wait_for_line "ready"
# The kit reads the screen back through the display too.
wait_for_line "screen frame=1024x768 space=8"
wait_for_line "screen read=ok pixel=230,180,40"

expected="480,330 60 120 200
499,349 60 120 200
260,210 230 180 40
250,190 230 180 40
349,269 230 180 40
350,270 60 120 200
685,512 250 240 150
150,500 90 160 90"
points=$(echo "$expected" | cut -d ' ' -f 1)

# screen_matches: whether the screen shows the expected colours now.
screen_matches() {
	xwd -root -silent >"$e2e_work/screen.xwd" || fail "xwd could not dump the screen"
	# shellcheck disable=SC2086
	actual=$("$probe" pixels "$e2e_work/screen.xwd" $points) || fail "could not read the dump"
	[ "$actual" = "$expected" ]
}
screen_matches || fail "the screen shows
$actual
instead of
$expected"

probe_window=$(window_id "Saffron probe")
xdotool windowunmap --sync "$probe_window"
xdotool windowmap --sync "$probe_window"
tries=0
until screen_matches; do
	tries=$((tries + 1))
	[ "$tries" -gt 100 ] && fail "after mapping the window again the screen shows
$actual"
	sleep 0.05
done

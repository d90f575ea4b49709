#!/bin/sh
# `saffron calendar` on a real display: real clicks on the boxes of days 1 and 31 of January
# 2000 print the two notifications, and the screen shows the month as drawn.
#   calendar-clicks.sh SAFFRON PROBE
. "$(dirname "$0")/lib.sh"
saffron=$1
probe=$2

start_program "$saffron" calendar --year 2000 --month 1
calendar_window=$(window_id "Calendar")
origin=$(window_origin "$calendar_window")
expect_equal "calendar window origin" "100 100" "$origin"
x0=${origin% *}
y0=${origin#* }

# The control's own coordinates, from the window's top-left corner.
xdotool mousemove $((x0 + 440)) $((y0 + 30)) click 1
wait_for_line "button=PrimaryMouseButton day=1 month=1 year=2000"
xdotool mousemove $((x0 + 40)) $((y0 + 430)) click 3
wait_for_line "button=SecondaryMouseButton day=31 month=1 year=2000"
expect_equal "notifications" 2 "$(count_lines "button=")"

# Day 1 (column 6, row 1: 400-479 x 20-99) is raised again: black right edge; day 31 (column
# 1, row 6: 0-79 x 420-499) is sunken: black left edge. An empty cell keeps the background.
# The last redraw may still be on its way to the server: the screen is read until it shows it.
at() {
	"$probe" pixels "$e2e_work/screen.xwd" "$((x0 + $1)),$((y0 + $2))" | cut -d ' ' -f 2-
}
screen_shows_the_month() {
	xwd -root -silent >"$e2e_work/screen.xwd" || fail "xwd could not dump the screen"
	seen="right edge of day 1: $(at 479 60), left edge of day 1: $(at 400 60), left edge of day 31: $(at 0 460), empty cell: $(at 40 60)"
	inside=$(at 460 80)
	[ "$seen" = "right edge of day 1: 0 0 0, left edge of day 1: 230 230 230, left edge of day 31: 0 0 0, empty cell: 216 216 216" ] &&
		[ "$inside" = "200 200 200" ]
}
tries=0
until screen_shows_the_month; do
	tries=$((tries + 1))
	[ "$tries" -gt 100 ] && fail "the screen shows $seen, inside day 1: $inside"
	sleep 0.05
done

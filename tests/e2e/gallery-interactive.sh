#!/bin/sh
# `saffron gallery` on a real display: a real click on a calendar box prints the notification
# of the day in that box, resting the pointer on the picture shows the help bubble and a click
# on the note's button hides it and opens the note, and closing the window ends the program with
# the clicked day saved. Each place is found from the screen or checked there before it is
# used, and each action must have its own effect, so that input that lands elsewhere fails.
#   gallery-interactive.sh SAFFRON PROBE
. "$(dirname "$0")/lib.sh"
saffron=$1
probe=$2
XDG_CONFIG_HOME="$e2e_work/config"
export XDG_CONFIG_HOME
settings="$XDG_CONFIG_HOME/saffron/gallery.settings"

# shot: dumps the screen for `pixels`.
shot() {
	xwd -root -silent >"$e2e_work/screen.xwd" || fail "xwd could not dump the screen"
}
# pixels X,Y...: "X,Y R G B" for each point, from the last shot.
pixels() {
	"$probe" pixels "$e2e_work/screen.xwd" "$@" || fail "could not read pixels $*"
}
bubble_shown() {
	[ -n "$(xdotool search --onlyvisible --name '^BubbleWindow$' 2>/dev/null)" ]
}
bubble_hidden() {
	! bubble_shown
}
clicked_once() {
	[ "$(count_lines "button=PrimaryMouseButton day=")" = 1 ]
}

start_program "$saffron" gallery
gallery_window=$(window_id "Saffron gallery")
# Without saved settings the window comes up in the middle of the 1024 x 768 screen.
origin=$(window_origin "$gallery_window")
expect_equal "gallery window origin" "22 4" "$origin"
x0=${origin% *}
top=${origin#* }

# The panel's saffron title band begins right below the menu bar: its first row on the screen
# is where the panel, and every place in it, begins.
points=
dy=0
while [ "$dy" -le 60 ]; do
	points="$points $((x0 + 2)),$((top + dy))"
	dy=$((dy + 1))
done
panel_found() {
	shot
	y0=$(pixels $points | awk '$2 == 244 && $3 == 180 && $4 == 40 { split($1, p, ","); print p[2]; exit }')
	[ -n "$y0" ]
}
wait_until "no title band of the panel below the window's top at $origin" panel_found
[ $((y0 - top)) -ge 10 ] || fail "no menu bar above the panel: it begins $((y0 - top)) pixels down"

# The calendar lies at (20, 102) in the panel: a 20-pixel band of names over 80 x 80 boxes, a
# week a row from Monday. The middle of the box in column 4, row 3 holds a day in every month;
# which day follows from the month the notification names.
xdotool mousemove $((x0 + 20 + 3 * 80 + 40)) $((y0 + 102 + 20 + 2 * 80 + 40)) click 1
wait_until "no notification of the click" clicked_once
notice=$(grep -F "button=PrimaryMouseButton day=" "$program_out")
day=$(echo "$notice" | sed -n 's/.* day=\([0-9]*\) .*/\1/p')
month=$(echo "$notice" | sed -n 's/.* month=\([0-9]*\) .*/\1/p')
year=$(echo "$notice" | sed -n 's/.* year=\([0-9]*\)$/\1/p')
first=$(date -d "$year-$month-01" +%u) || fail "no date for the notification \"$notice\""
expect_equal "the day clicked in column 4, row 3 of $month/$year" $((2 * 7 + 4 - first + 1)) "$day"

# Resting on the picture shows its bubble: the point is on the crocus's front petal, (60, 60)
# in the bitmap view at (615, 196), before the bubble covers it.
rest_x=$((x0 + 615 + 60))
rest_y=$((y0 + 196 + 60))
shot
expect_equal "the colour of the picture where the pointer rests" "$rest_x,$rest_y 164 112 214" \
	"$(pixels "$rest_x,$rest_y")"
xdotool mousemove $rest_x $rest_y
wait_until "the help bubble did not show" bubble_shown

# The click on the note's button, (819, 266) to (939, 290) in the panel, hides the bubble and
# opens the note, a window titled with its text: nothing else in the gallery opens one.
xdotool mousemove $((x0 + 879)) $((y0 + 278)) click 1
wait_until "the help bubble stayed after the click" bubble_hidden
window_id "Saffron gallery.*Press any of them to close it." >/dev/null

"$probe" close "$gallery_window" || fail "could not ask the window to close"
wait_for_end 10
expect_equal "exit status after closing" 0 "$program_status"
expect_equal "the saved day" "day int32 $day" "$("$saffron" settings dump "$settings" | grep '^day ')"

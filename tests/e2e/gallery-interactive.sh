#!/bin/sh
# `saffron gallery` on a real display: a real click on the calendar prints its notification,
# resting the pointer on a widget shows the help bubble and a click hides it, the note opens,
# and closing the window ends the program with the clicked day saved.
#   gallery-interactive.sh SAFFRON PROBE
. "$(dirname "$0")/lib.sh"
saffron=$1
probe=$2
XDG_CONFIG_HOME="$e2e_work/config"
export XDG_CONFIG_HOME
settings="$XDG_CONFIG_HOME/saffron/gallery.settings"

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
# Without saved settings the window comes up in the middle of the 1024 x 768 screen. Its
# content lies below the 20-pixel menu bar.
origin=$(window_origin "$gallery_window")
expect_equal "gallery window origin" "22 4" "$origin"
x0=${origin% *}
y0=$((${origin#* } + 20))

# The calendar lies at (20, 102) in the window: a 20-pixel band of names over 80 x 80 boxes.
# The box in column 4, row 3 holds a day in every month.
xdotool mousemove $((x0 + 20 + 280 + 40)) $((y0 + 102 + 20 + 160 + 40)) click 1
wait_until "no notification of the click" clicked_once

# Resting on the bitmap view shows its bubble; the click on the note's button hides it.
xdotool mousemove $((x0 + 690)) $((y0 + 255))
wait_until "the help bubble did not show" bubble_shown
xdotool mousemove $((x0 + 879)) $((y0 + 278)) click 1
wait_until "the help bubble stayed after the click" bubble_hidden
window_id "Saffron gallery.*Press any of them to close it." >/dev/null

"$probe" close "$gallery_window" || fail "could not ask the window to close"
wait_for_end 10
expect_equal "exit status after closing" 0 "$program_status"
day=$(sed -n 's/^button=PrimaryMouseButton day=\([0-9]*\) .*/\1/p' "$program_out")
expect_equal "the saved day" "day int32 $day" "$("$saffron" settings dump "$settings" | grep '^day ')"

#!/bin/sh
# The gallery under a real window manager: its window, the help bubble and the note say whose
# they are and what kind of window each is; the window answers the window manager's ping; a
# window placed at (0, 0) keeps its title bar on the screen; and destroying the window from
# another client ends the program as closing it does, with its place saved.
#   window-manager.sh SAFFRON PROBE   (under run-on-xvfb.sh with SAFFRON_E2E_WM set)
. "$(dirname "$0")/lib.sh"
saffron=$1
probe=$2
settings="$e2e_work/gallery.settings"
XDG_CONFIG_HOME="$e2e_work/config"
export XDG_CONFIG_HOME

# expect_owned KIND WINDOW TYPE: the window's process, machine, class and window type.
expect_owned() {
	expect_equal "$1 process" "_NET_WM_PID(CARDINAL) = $program_pid" "$(xprop -id "$2" _NET_WM_PID)"
	expect_equal "$1 machine" "WM_CLIENT_MACHINE(STRING) = \"$(uname -n)\"" \
		"$(xprop -id "$2" WM_CLIENT_MACHINE)"
	expect_equal "$1 class" 'WM_CLASS(STRING) = "saffron", "saffron-gallery"' \
		"$(xprop -id "$2" WM_CLASS)"
	expect_equal "$1 type" "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_$3" \
		"$(xprop -id "$2" _NET_WM_WINDOW_TYPE)"
}
frame_extents_known() {
	xprop -id "$gallery_window" _NET_FRAME_EXTENTS | grep -q "= "
}
# The corner of the window manager's frame around a window: its parent.
frame_origin() {
	window_origin "$(xwininfo -tree -id "$1" | awk '/Parent window id:/ { print $4 }')"
}

# The gallery restores its window at (0, 0).
"$saffron" settings set "$settings" frame rect 0 0 979 689 >/dev/null ||
	fail "could not write the settings"
start_program "$saffron" gallery --settings "$settings"
gallery_window=$(window_id "Saffron gallery")
expect_owned gallery "$gallery_window" NORMAL
expect_equal "answer to a ping" pong "$("$probe" ping "$gallery_window")"

# The frame is on the screen, title bar and all; the content lies inside it.
wait_until "no _NET_FRAME_EXTENTS on the gallery" frame_extents_known
extents=$(xprop -id "$gallery_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
set -- $extents
frame_left=$1
frame_top=$3
[ "$frame_top" -gt 0 ] || fail "the window manager put no title bar on the gallery: $extents"
wait_until "the gallery's frame is not at 0,0 but $(frame_origin "$gallery_window")" \
	test "$(frame_origin "$gallery_window")" = "0 0"
origin=$(window_origin "$gallery_window")
expect_equal "content inside the frame" "$frame_left $frame_top" "$origin"
x0=${origin% *}
y0=${origin#* }

# Resting on the bitmap view shows the help bubble, a tooltip of the same program.
xdotool mousemove $((x0 + 690)) $((y0 + 255))
bubble_window=$(window_id BubbleWindow)
expect_owned bubble "$bubble_window" TOOLTIP
# The note's button, below the menu bar, opens the note.
xdotool mousemove $((x0 + 879)) $((y0 + 298)) click 1
note_window=$(window_id "Saffron gallery.*Press any of them to close it.")
expect_owned note "$note_window" NORMAL

# Another client destroys the gallery's window: the program ends as if it had been closed.
xdotool windowclose "$gallery_window"
wait_for_end 10
expect_equal "exit status after the window was destroyed" 0 "$program_status"
saved=$("$saffron" settings dump "$settings" | grep '^frame ')
expect_equal "the saved place" "frame rect $x0 $y0" "$(echo "$saved" | cut -d' ' -f1-4)"

#!/bin/sh
# What the window manager sees of the probe's windows: titles, the borderless window that
# avoids the focus as an override-redirect window that takes no input, size hints of a window
# that is not resizable; moves made from outside reach the window, and closing a window asks
# it to quit.
#   probe-windows.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe"
wait_for_line "ready"
probe_window=$(window_id "Saffron probe")
bubble_window=$(window_id "Saffron bubble probe")
fixed_window=$(window_id "Fixed – æøå")

expect_equal "title" 'WM_NAME(STRING) = "Saffron probe"' "$(xprop -id "$probe_window" WM_NAME)"
expect_equal "UTF-8 title" '_NET_WM_NAME(UTF8_STRING) = "Fixed – æøå"' \
	"$(xprop -id "$fixed_window" _NET_WM_NAME)"
expect_equal "protocols" 'WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW, _NET_WM_PING' \
	"$(xprop -id "$probe_window" WM_PROTOCOLS)"
# Whose windows these are: the process, its machine, the program and the application.
for window in "$probe_window" "$bubble_window"; do
	expect_equal "process" "_NET_WM_PID(CARDINAL) = $program_pid" \
		"$(xprop -id "$window" _NET_WM_PID)"
	expect_equal "machine" "WM_CLIENT_MACHINE(STRING) = \"$(uname -n)\"" \
		"$(xprop -id "$window" WM_CLIENT_MACHINE)"
	expect_equal "class" 'WM_CLASS(STRING) = "test_e2e_probe", "saffron-e2e-probe"' \
		"$(xprop -id "$window" WM_CLASS)"
done
expect_equal "pid through xdotool" "$program_pid" "$(xdotool getwindowpid "$probe_window")"
expect_equal "probe type" '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' \
	"$(xprop -id "$probe_window" _NET_WM_WINDOW_TYPE)"
expect_equal "bubble type" '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_TOOLTIP' \
	"$(xprop -id "$bubble_window" _NET_WM_WINDOW_TYPE)"
expect_equal "answer to a ping" pong "$("$probe" ping "$probe_window")"

override() {
	xwininfo -id "$1" | awk -F': *' '/Override Redirect State/ { print $2 }'
}
expect_equal "bubble override-redirect" yes "$(override "$bubble_window")"
expect_equal "probe override-redirect" no "$(override "$probe_window")"
input_hint() {
	xprop -id "$1" WM_HINTS | awk -F': *' '/accepts input/ { print $2 }'
}
expect_equal "bubble takes input" False "$(input_hint "$bubble_window")"
expect_equal "probe takes input" True "$(input_hint "$probe_window")"
# Flags: functions and decorations; functions: all but resize, move and maximize; no
# decorations.
expect_equal "bubble decorations" '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x17, 0x0, 0x0, 0x0' \
	"$(xprop -id "$bubble_window" _MOTIF_WM_HINTS)"

hints=$(xprop -id "$fixed_window" WM_NORMAL_HINTS)
for hint in "user specified location: 100, 450" "program specified minimum size: 200 by 100" \
	"program specified maximum size: 200 by 100" "window gravity: Static"; do
	echo "$hints" | grep -q -F "$hint" || fail "fixed window hints lack \"$hint\": $hints"
done
expect_equal "bubble place" "600 500" "$(window_origin "$bubble_window")"

xdotool windowmove "$probe_window" 300 220
wait_for_line "moved window=\"Saffron probe\" to=300,220"
xdotool windowsize "$probe_window" 320 240
wait_for_line "resized window=\"Saffron probe\" to=320x240"
# The window now knows where it is: a click lands at the right place in its views.
xdotool mousemove 360 270 click 1
wait_for_line "down view=inner where=10,10 buttons=1 clicks=1 modifiers=0"

"$probe" close "$probe_window" || fail "could not ask the window to close"
wait_for_line "quit requested window=\"Saffron probe\""
wait_for_end 10
expect_equal "exit status after closing" 0 "$program_status"

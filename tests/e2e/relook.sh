#!/bin/sh
# A shown window that changes its feel, look and flags is a different kind of window to the
# window manager from then on: a utility window above the others, with only a border, that
# cannot be resized.
#   relook.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe" relook
wait_for_line "ready"
window=$(window_id "Relook probe")
expect_equal "type before" '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' \
	"$(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
# A window manager keeps the state itself, empty or not, once it manages the window.
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "above before the change"

xdotool mousemove 150 150 click 1
wait_for_line "changed"
window=$(window_id "Relook probe")
expect_equal "type after" '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY' \
	"$(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not above after the change"
xprop -id "$window" WM_TRANSIENT_FOR | grep -q "window id" || fail "not transient after the change"
# Flags: functions and decorations; functions: all but resize and maximize; a border only.
expect_equal "decorations after" '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x13, 0x2, 0x0, 0x0' \
	"$(xprop -id "$window" _MOTIF_WM_HINTS)"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
for hint in "program specified minimum size: 200 by 100" "program specified maximum size: 200 by 100"; do
	echo "$hints" | grep -q -F "$hint" || fail "hints after the change lack \"$hint\": $hints"
done

"$probe" close "$window" || fail "could not ask the window to close"
wait_for_end 10
expect_equal "exit status" 0 "$program_status"
expect_equal "failed calls" 0 "$(count_lines "failed: ")"

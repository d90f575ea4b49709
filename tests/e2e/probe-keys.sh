#!/bin/sh
# Real keys through xdotool reach the focused view as UTF-8 "bytes" with the kit's codes for
# the named keys and the kit's key codes; Control is the kit's Command key and Alt its Control
# key; Tab moves the focus instead of reaching the view; a window that avoids the focus never
# gets keys.
#   probe-keys.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe"
wait_for_line "ready"
probe_window=$(window_id "Saffron probe")

# On keys of their own: xdotool would otherwise bind each to a spare key just for the moment
# it types it, and a lookup made after it has put the key back finds nothing.
"$probe" bind eacute EuroSign || fail "could not add é and € to the keyboard map"
xdotool windowfocus --sync "$probe_window"
wait_for_line "activated window=\"Saffron probe\" active=1"
xdotool type "aé€"
wait_for_line "key down view=inner bytes=61 modifiers=0"
wait_for_line "key up view=inner bytes=61"
wait_for_line "key fields view=inner key=0x3c raw_char=0x61 byte_count=1"
wait_for_line "key down view=inner bytes=c3a9 modifiers=0"
wait_for_line "key down view=inner bytes=e282ac modifiers=0"

xdotool key Return KP_Enter BackSpace Tab Escape Left Right Up Down Home End Prior Next Delete F5
for bytes in 0a 0a 08 1b 1c 1d 1e 1f 01 04 0b 0c 7f 10; do
	wait_for_line "key down view=inner bytes=$bytes modifiers=0"
done
expect_equal "Return and Enter" 2 "$(count_lines "key down view=inner bytes=0a ")"
expect_equal "Tab at the view" 0 "$(count_lines "key down view=inner bytes=09 ")"
wait_for_line "key fields view=inner key=0x06 raw_char=0x10 byte_count=1"

# Shift and the left Control (the kit's Command key, with its side) and Alt (the kit's Control
# key); Control+B is no shortcut, so the view gets it, with the letter and not a control code.
xdotool key shift+b ctrl+b alt+c
wait_for_line "key down view=inner bytes=42 modifiers=257"
wait_for_line "key down view=inner bytes=62 modifiers=1026"
wait_for_line "key down view=inner bytes=63 modifiers=4100"

# The pointer, asked by the view while it handles "p", in the view's coordinates.
xdotool mousemove 300 250 key p
wait_for_line "pointer view=inner where=50,60 buttons=0"

# Focus given to the bubble by force: its keys go nowhere.
xdotool windowfocus --sync "$(window_id "Saffron bubble probe")"
xdotool type "zz"
xdotool windowfocus --sync "$probe_window"
xdotool type "q"
wait_for_line "key down view=inner bytes=71 modifiers=0"
expect_equal "keys at the bubble" 0 "$(count_lines "view=bubble")"
expect_equal "keys z anywhere" 0 "$(count_lines "bytes=7a")"

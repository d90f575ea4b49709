#!/bin/sh
# Real clicks through xdotool reach the probe's views at their own coordinates, with the
# buttons, the click count and the modifiers (sides included); the view that got a press gets
# its release even outside the window.
#   probe-mouse.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe"
wait_for_line "ready"
# The probe window's content lies at (200, 150); its inner view at (250, 190).
expect_equal "probe window origin" "200 150" "$(window_origin "$(window_id "Saffron probe")")"

xdotool mousemove 260 210 click 1
wait_for_line "down view=inner where=10,20 buttons=1 clicks=1 modifiers=0"
wait_for_line "up view=inner where=10,20 buttons=0"

xdotool mousemove 220 300 click 3
wait_for_line "down view=outer where=20,150 buttons=2 clicks=1 modifiers=0"
wait_for_line "up view=outer where=20,150 buttons=0"

xdotool mousemove 300 320 click 2
wait_for_line "down view=outer where=100,170 buttons=4 clicks=1 modifiers=0"

xdotool mousemove 400 300 click --repeat 2 --delay 50 1
wait_for_line "down view=outer where=200,150 buttons=1 clicks=1 modifiers=0"
wait_for_line "down view=outer where=200,150 buttons=1 clicks=2 modifiers=0"

# Pressed on the inner view, released far outside the window.
xdotool mousemove 260 210 mousedown 1 mousemove 560 400 mouseup 1
wait_for_line "up view=inner where=310,210 buttons=0"

# Modifiers as key messages carry them, with the side of the key held: the left Shift, the
# left Control (the kit's Command key) and the left Alt (its Control key). (xdotool presses the
# left Shift with the right one, so the right side is not tried here.)
xdotool mousemove 420 330 keydown Shift_L click 1 keyup Shift_L
wait_for_line "down view=outer where=220,180 buttons=1 clicks=1 modifiers=257"
xdotool mousemove 440 330 keydown Control_L click 1 keyup Control_L
wait_for_line "down view=outer where=240,180 buttons=1 clicks=1 modifiers=1026"
xdotool mousemove 450 330 keydown Alt_L click 1 keyup Alt_L
wait_for_line "down view=outer where=250,180 buttons=1 clicks=1 modifiers=4100"

# The borderless window that avoids the focus still gets the mouse.
xdotool mousemove 610 505 click 1
wait_for_line "down view=bubble where=10,5 buttons=1 clicks=1 modifiers=0"

expect_equal "presses seen" 10 "$(count_lines "down view=")"

#!/bin/sh
# A drag on X: the dragged square is drawn under the pointer over another window of the program,
# whose view sees it pass and takes the drop; after the drop the square is gone.
#   drag-and-drop.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe" dragging
wait_for_line "ready"
xdotool mousemove 200 200 mousedown 1 || fail "xdotool could not press"
wait_for_line "drag started"
xdotool mousemove 300 200 mousemove 450 200 || fail "xdotool could not move"
# Entered, with the red square under the pointer.
wait_for_line "drag over view=target transit=0 screen=255,0,0"
xdotool mousemove 470 210 || fail "xdotool could not move"
wait_for_line "drag over view=target transit=1 screen=255,0,0"
xdotool mouseup 1 || fail "xdotool could not release"
# The target's own green shows where the square was.
wait_for_line "dropped view=target text=dragged where=470,210 screen=90,160,90"
wait_for_end 10
expect_equal "exit status" 0 "$program_status"

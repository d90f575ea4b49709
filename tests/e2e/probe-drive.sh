#!/bin/sh
# saffron::Desktop drives a real X server too: the probe's own clicks, keys and pointer moves,
# injected through XTEST, reach its views as the same input the headless desktop gives them.
#   probe-drive.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

start_program "$probe" drive
wait_for_line "ready"
wait_for_line "down view=inner where=10,20 buttons=1 clicks=1 modifiers=0"
wait_for_line "up view=inner where=10,20 buttons=0"
wait_for_line "down view=outer where=20,150 buttons=2 clicks=1 modifiers=0"
wait_for_line "key down view=inner bytes=61 modifiers=0"
wait_for_line "key down view=inner bytes=0a modifiers=0"
wait_for_line "key down view=inner bytes=c3a9 modifiers=0"
wait_for_line "pointer view=inner where=50,60 buttons=0"
wait_for_line "down view=bubble where=10,5 buttons=1 clicks=1 modifiers=0"
wait_for_line "pressed button window=\"Fixed – æøå\""
wait_for_line "down view=inner where=15,25 buttons=1 clicks=1 modifiers=257"
wait_for_end 10
expect_equal "exit status" 0 "$program_status"
expect_equal "failed calls" 0 "$(count_lines "failed: ")"

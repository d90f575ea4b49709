#!/bin/sh
# Text entry on a real X display: xdotool types into a text control (é through a dead key
# included), what the program copies is what xclip reads from the CLIPBOARD selection (a copy
# too large for one request included), and what xclip puts there pastes into a text view.
#   text-entry.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$1

# The hex of a text, as the probe prints texts.
hex() {
	printf '%s' "$1" | od -An -tx1 | tr -d ' \n'
}

start_program "$probe" text
wait_for_line "ready"
window=$(window_id "Saffron text")
xdotool windowfocus --sync "$window"
wait_for_line "activated active=1"

# The field has the focus. The dead key gets a key of its own.
"$probe" bind dead_acute || fail "could not add a dead key to the keyboard map"
xdotool type "Hello"
xdotool key dead_acute e
xdotool type " w"
typed=$(printf 'Hello\303\251 w')
wait_for_line "field text=$(hex "$typed")"

# Control+A and Control+C copy it; xclip reads it from the selection the program serves.
xdotool key ctrl+a ctrl+c
wait_for_line "clipboard bytes=9"
expect_equal "copied text" "$typed" "$(xclip -o -selection clipboard)"
expect_equal "targets" "$(printf 'TARGETS\nUTF8_STRING\nTEXT\nSTRING')" \
	"$(xclip -o -selection clipboard -t TARGETS)"

# Text another program put on the clipboard pastes into the text view, where Tab takes the
# focus.
pasted=$(printf 'from xclip \303\270')
printf '%s' "$pasted" | xclip -i -selection clipboard
xdotool key Tab ctrl+v
wait_for_line "view text=$(hex "$pasted")"

# A copy larger than one request goes in INCR chunks, whole.
xdotool key ctrl+l
wait_for_line "clipboard bytes=300000"
expect_equal "large copy" 300000 "$(xclip -o -selection clipboard | wc -c | tr -d ' ')"

#!/bin/sh
# The gallery's open panel on a real display: Command+O (Control on Linux) shows the "Open"
# window listing the folder the program started in; Escape hides it; typing the start of a
# file's name selects it and Enter opens it, and the gallery names the file in an alert.
#   gallery-open-panel.sh SAFFRON
. "$(dirname "$0")/lib.sh"
saffron=$1
XDG_CONFIG_HOME="$e2e_work/config"
export XDG_CONFIG_HOME
mkdir -p "$e2e_work/files/folder"
: >"$e2e_work/files/paella.txt"
: >"$e2e_work/files/risotto.txt"

shown() {
	[ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]
}
hidden() {
	! shown "$1"
}

cd "$e2e_work/files" || fail "no scratch folder"
start_program "$saffron" gallery
gallery_window=$(window_id "Saffron gallery")
xdotool windowfocus --sync "$gallery_window" 2>/dev/null
xdotool key ctrl+o
wait_until "Control+O did not show the open panel" shown Open
# Without a window manager nothing moves the keyboard focus to a new window: the script does.
xdotool windowfocus --sync "$(window_id Open)" 2>/dev/null
xdotool key Escape
wait_until "Escape did not hide the open panel" hidden Open

xdotool windowfocus --sync "$gallery_window" 2>/dev/null
xdotool key ctrl+o
wait_until "the open panel did not come back" shown Open
panel=$(window_id Open)
xdotool windowfocus --sync "$panel" 2>/dev/null
xdotool type --delay 20 ri
xdotool key Return
wait_until "opening the file put up no alert" shown Opened
wait_until "the open panel stayed after the file was opened" hidden Open
alert=$(window_id Opened)
xdotool windowfocus --sync "$alert" 2>/dev/null
xdotool key Return
wait_until "the alert stayed after Enter" hidden Opened
# The panel's window goes with the program, which ends cleanly.
xdotool windowfocus --sync "$gallery_window" 2>/dev/null
xdotool key ctrl+q
wait_for_end 10
[ "$program_status" -eq 0 ] || fail "the gallery ended with status $program_status"
echo "gallery: Control+O shows the open panel, Escape hides it, a typed name and Enter open the file"

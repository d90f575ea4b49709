#!/bin/sh
# Workspaces under a real window manager: the kit counts its desktops, shows which is current,
# and asks it to change desktop; a window hears its desktop hidden and shown again, and puts
# itself on another.
#   workspaces.sh PROBE   (under run-on-xvfb.sh with SAFFRON_E2E_WM set)
. "$(dirname "$0")/lib.sh"
probe=$1

desktops() {
	xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p'
}
has_desktops() {
	[ -n "$(desktops)" ]
}
current_is() {
	[ "$(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | sed -n 's/.* = //p')" = "$1" ]
}

wait_until "the window manager set no desktops" has_desktops
count=$(desktops)
[ "$count" -ge 2 ] || fail "the window manager keeps $count desktop, not two or more"
expect_equal "workspaces at first" "workspaces $count 0" "$("$probe" workspaces)"
"$probe" activate 1
wait_until "the second desktop did not show" current_is 1
expect_equal "workspaces after activating the second" "workspaces $count 1" "$("$probe" workspaces)"

"$probe" activate 0
wait_until "the first desktop did not show again" current_is 0
start_program "$probe" workspace-hooks
wait_for_line "ready"
window=$(window_id "Workspace probe")
"$probe" activate 1
wait_for_line "workspace 0 hidden"
"$probe" activate 0
wait_for_line "workspace 0 shown"
# Clicked, the window puts itself on the second desktop.
on_second() {
	[ "$(xprop -id "$window" _NET_WM_DESKTOP 2>/dev/null | sed -n 's/.* = //p')" = 1 ]
}
xdotool mousemove 150 150 click 1
wait_for_line "workspaces 0 to 2"
wait_until "the window did not go to the second desktop" on_second
"$probe" close "$window" || fail "could not ask the window to close"
wait_for_end 10
expect_equal "exit status of the window" 0 "$program_status"
expect_equal "what the window heard" "ready
workspace 0 hidden
workspace 0 shown
workspaces 0 to 2" "$(cat "$program_out")"

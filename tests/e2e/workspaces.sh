#!/bin/sh
# Workspaces under a real window manager: the kit counts its desktops, shows which is current,
# and asks it to change desktop.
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

#!/bin/sh
# The gallery's menus on a real display: a click opens the View menu, an override-redirect
# drop-down menu; a click on Colourful repaints the calendar; a press, drag and release chooses
# American style; the wheel scrolls the list; File > Quit chosen with the keys ends the program.
#   gallery-menus.sh SAFFRON PROBE
. "$(dirname "$0")/lib.sh"
saffron=$1
probe=$2
XDG_CONFIG_HOME="$e2e_work/config"
export XDG_CONFIG_HOME
settings="$XDG_CONFIG_HOME/saffron/gallery.settings"

# at X Y: the colour of a screen pixel, from a fresh dump of the screen.
at() {
	xwd -root -silent >"$e2e_work/screen.xwd" || fail "xwd could not dump the screen"
	"$probe" pixels "$e2e_work/screen.xwd" "$1,$2" | cut -d ' ' -f 2-
}
menu_id() {
	xdotool search --onlyvisible --name '^menu$' 2>/dev/null | head -n 1
}
menu_open() {
	[ -n "$(menu_id)" ]
}
menu_closed() {
	! menu_open
}
differs_from() {
	[ "$(at "$2" "$3")" != "$1" ]
}
setting() {
	"$saffron" settings dump "$settings" 2>/dev/null | grep "^$1 "
}
setting_is() {
	[ "$(setting "$1")" = "$2" ]
}

start_program "$saffron" gallery
gallery_window=$(window_id "Saffron gallery")
origin=$(window_origin "$gallery_window")
x0=${origin% *}
y0=${origin#* }

# A day box in the calendar's second row, below the 20-pixel bar: plain grey-blue until the
# calendar turns colourful.
box_x=$((x0 + 20 + 120))
box_y=$((y0 + 20 + 102 + 20 + 120))
plain=$(at $box_x $box_y)

# View is the second title of the bar, about 36 to 76 pixels from its left.
xdotool mousemove $((x0 + 56)) $((y0 + 10)) click 1
wait_until "the View menu did not open" menu_open
menu=$(menu_id)
xprop -id "$menu" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DROPDOWN_MENU ||
	fail "the menu window is not typed as a drop-down menu: $(xprop -id "$menu" _NET_WM_WINDOW_TYPE)"
[ "$(xwininfo -id "$menu" | awk '/Override Redirect State:/ { print $4 }')" = yes ] ||
	fail "the menu window is not override-redirect"
menu_origin=$(window_origin "$menu")
mx=${menu_origin% *}
my=${menu_origin#* }
# Items are 17 pixels high below a 3-pixel margin: American style, then Colourful.
xdotool mousemove $((mx + 40)) $((my + 3 + 17 + 8)) click 1
wait_until "the menu stayed open after the click on Colourful" menu_closed
wait_until "the calendar did not turn colourful" differs_from "$plain" $box_x $box_y
wait_until "Colourful was not saved" setting_is colorful "colorful bool true"

# Press on View, drag to American style and release there.
xdotool mousemove $((x0 + 56)) $((y0 + 10)) mousedown 1
wait_until "the View menu did not open on the press" menu_open
xdotool mousemove $((x0 + 56)) $((y0 + 30)) mousemove $((mx + 40)) $((my + 3 + 8)) mouseup 1
wait_until "the menu stayed open after the release" menu_closed
wait_until "American style was not chosen" setting_is american "american bool true"

# The wheel over the list scrolls it: its top row shows another item.
list_x=$((x0 + 700))
list_y=$((y0 + 20 + 364))
top_row=$(at $list_x $list_y)
xdotool mousemove $list_x $list_y click 5 click 5
wait_until "the wheel did not scroll the list" differs_from "$top_row" $list_x $list_y

# File > Quit with the keys: the menu opened by a click, Up wraps to Quit, Enter chooses it.
xdotool mousemove $((x0 + 18)) $((y0 + 10)) click 1
wait_until "the File menu did not open" menu_open
xdotool key Up key Return
wait_for_end 10
expect_equal "exit status after File > Quit" 0 "$program_status"

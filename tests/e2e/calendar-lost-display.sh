#!/bin/sh
# `saffron calendar` ends with one line and status 1 when the X server goes away under it.
#   calendar-lost-display.sh SAFFRON
# Skipped (77) while the saffron program has no calendar command.
saffron=$1
if ! "$saffron" --help | grep -q '^ *calendar '; then
	echo "saffron has no calendar command yet: skipped"
	exit 77
fi
exec sh "$(dirname "$0")/lost-display.sh" --title Calendar "$saffron" calendar --year 2000 --month 1

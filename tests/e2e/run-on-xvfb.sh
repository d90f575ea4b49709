#!/bin/sh
# Runs a command against a fresh Xvfb on a free display number, and always stops that Xvfb.
#
#   run-on-xvfb.sh COMMAND [ARGUMENT...]
#
# The server is local only (-nolisten tcp), 1024x768 at 24 bits, or as SAFFRON_E2E_SCREEN says
# (WIDTHxHEIGHTxDEPTH). The command runs with DISPLAY
# set to it, SAFFRON_DISPLAY=x11, and SAFFRON_E2E_XVFB_PID, the server's process id, for the
# test that takes the server away. With SAFFRON_E2E_WM=openbox a window manager runs on the
# server first, with its default configuration, and is stopped with it. The exit status is the
# command's.
set -u

for tool in Xvfb xdpyinfo; do
	if ! command -v "$tool" >/dev/null 2>&1; then
		echo "run-on-xvfb: $tool is missing (scripts/setup installs xvfb and x11-utils)" >&2
		exit 1
	fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/saffron-xvfb.XXXXXX") || exit 1
xvfb_pid=
wm_pid=
cleanup() {
	if [ -n "$wm_pid" ]; then
		kill "$wm_pid" 2>/dev/null
		wait "$wm_pid" 2>/dev/null
	fi
	if [ -n "$xvfb_pid" ]; then
		kill "$xvfb_pid" 2>/dev/null
		wait "$xvfb_pid" 2>/dev/null
	fi
	rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' HUP INT TERM

# Xvfb takes the first free display number itself and writes it to descriptor 3 once it
# accepts connections. -noreset: the server keeps its state while no client is connected, as
# between two xdotool calls.
Xvfb -displayfd 3 -screen 0 "${SAFFRON_E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" \
	>"$work/xvfb.log" 2>&1 &
xvfb_pid=$!

# Bounded waits: 10 s for the number, then 10 s for the server to answer.
tries=0
until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
	if ! kill -0 "$xvfb_pid" 2>/dev/null; then
		echo "run-on-xvfb: Xvfb did not start:" >&2
		cat "$work/xvfb.log" >&2
		exit 1
	fi
	tries=$((tries + 1))
	if [ "$tries" -gt 200 ]; then
		echo "run-on-xvfb: Xvfb gave no display number within 10 s" >&2
		exit 1
	fi
	sleep 0.05
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

tries=0
until xdpyinfo >/dev/null 2>&1; do
	tries=$((tries + 1))
	if [ "$tries" -gt 200 ]; then
		echo "run-on-xvfb: Xvfb on $DISPLAY does not answer" >&2
		exit 1
	fi
	sleep 0.05
done

if [ -n "${SAFFRON_E2E_WM:-}" ]; then
	if ! command -v "$SAFFRON_E2E_WM" >/dev/null 2>&1; then
		echo "run-on-xvfb: $SAFFRON_E2E_WM is missing (scripts/setup installs openbox)" >&2
		exit 1
	fi
	# Its own configuration only, whatever the user's holds.
	HOME=$work XDG_CONFIG_HOME=$work "$SAFFRON_E2E_WM" >"$work/wm.log" 2>&1 &
	wm_pid=$!
	# A window manager says it runs with _NET_SUPPORTING_WM_CHECK on the root; 10 s at most.
	tries=0
	until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
		tries=$((tries + 1))
		if [ "$tries" -gt 200 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
			echo "run-on-xvfb: $SAFFRON_E2E_WM did not start:" >&2
			cat "$work/wm.log" >&2
			exit 1
		fi
		sleep 0.05
	done
fi

SAFFRON_DISPLAY=x11
SAFFRON_E2E_XVFB_PID=$xvfb_pid
export SAFFRON_DISPLAY SAFFRON_E2E_XVFB_PID
"$@"

// What the parts of the X11 display share on the display thread: the connection and the screen.
#pragma once

#include <X11/Xlib.h>

#include "X11PixelFormat.h"

namespace saffron::display {

// Why an X display could not be used.
enum class X11Failure {
	kNone,
	// No connection: no server there, or it refused us.
	kCannotOpen,
	// Connected, but the screen has no true-colour visual of 15 bits or more.
	kNoTrueColor,
};

struct X11Atoms {
	Atom wmProtocols = 0;
	Atom wmDeleteWindow = 0;
	Atom motifWmHints = 0;
	Atom netWmName = 0;
	Atom utf8String = 0;
	Atom netWmPing = 0;
	Atom netFrameExtents = 0;
};

// Made by X11Session when it connects; only the display thread reads it or uses the
// connection.
struct X11Context {
	::Display* display = nullptr;
	int screen = 0;
	Window root = 0;
	// The visual of the kit's windows: a true-colour one of 15 bits or more, the screen's
	// default when it is one.
	Visual* visual = nullptr;
	// The root window has `visual`, so its pixels read in `format`.
	bool rootReadable = false;
	int depth = 0;
	Colormap colormap = 0;
	X11PixelFormat format{0, 0, 0};
	// The server can read our shared memory (MIT-SHM).
	bool shm = false;
	X11Atoms atoms;
	// The unmapped window that leads the group of the process's windows (WM_CLIENT_LEADER):
	// windows transient for the group are kept above all of them.
	Window leader = 0;
	// Draws images into windows; no graphics exposures.
	GC gc = nullptr;
};

} // namespace saffron::display

// The pointer's looks on the X server: the shapes hosts ask for, made into X cursors.
#pragma once

#include <map>

#include <X11/Xlib.h>

#include "PointerShape.h"

namespace saffron::display {

// Used on the display thread only. The system shapes are the server's cursor font, made once
// each; shapes of pixels become two-colour cursors (black where the pixels are dark, white
// elsewhere, shown where they are at least half opaque), made for each use.
class X11Cursors {
public:
	explicit X11Cursors(::Display* display, Window root);
	~X11Cursors();

	X11Cursors(const X11Cursors&) = delete;
	X11Cursors& operator=(const X11Cursors&) = delete;

	// Shows `shape` while the pointer is over `window`.
	void Define(Window window, const PointerShape& shape);

private:
	Cursor _FontCursor(int32 systemId);
	Cursor _PixelCursor(const PointerShape& shape);

	::Display* fDisplay;
	Window fRoot;
	std::map<int32, Cursor> fFontCursors;
	Cursor fBlank;
};

} // namespace saffron::display

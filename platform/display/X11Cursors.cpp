// X cursors for the kit's shapes: the cursor font for the system's, bitmaps for pixels.
#include "X11Cursors.h"

#include <X11/cursorfont.h>

#include <functional>
#include <vector>

namespace saffron::display {

namespace {

// The cursor font's glyph for each system shape, by the kit's number from 1.
const unsigned int kFontGlyphs[] = {
	XC_left_ptr, // system default
	XC_left_ptr, // context menu
	XC_plus, // copy
	XC_exchange, // create link
	XC_crosshair,
	XC_hand2, // follow link
	XC_hand1, // grab
	XC_fleur, // grabbing
	XC_question_arrow, // help
	XC_xterm, // I-beam
	XC_xterm, // horizontal I-beam
	XC_fleur, // move
	XC_left_ptr, // no cursor: never asked of the font
	XC_X_cursor, // not allowed
	XC_watch, // progress
	XC_top_side, // resize north
	XC_right_side, XC_bottom_side, XC_left_side, XC_top_right_corner, XC_top_left_corner,
	XC_bottom_right_corner, XC_bottom_left_corner,
	XC_sb_v_double_arrow, // north-south
	XC_sb_h_double_arrow, // east-west
	XC_sizing, // north-east to south-west
	XC_sizing, // north-west to south-east
	XC_plus, // zoom in
	XC_circle, // zoom out
};

// A one-bit pixmap of `width` × `height`, bit set where `set(x, y)`.
Pixmap Bitmap(::Display* display, Window root, int32 width, int32 height,
	const std::function<bool(int32, int32)>& set)
{
	const int32 rowBytes = (width + 7) / 8;
	std::vector<char> bits(size_t(rowBytes) * size_t(height), 0);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			if (set(x, y))
				bits[size_t(y * rowBytes + x / 8)] |= char(1 << (x % 8));
		}
	}
	return XCreateBitmapFromData(display, root, bits.data(), unsigned(width), unsigned(height));
}

} // namespace

X11Cursors::X11Cursors(::Display* display, Window root) :
	fDisplay(display),
	fRoot(root),
	fBlank(0)
{
	PointerShape blank;
	blank.systemId = 0;
	blank.width = 1;
	blank.height = 1;
	blank.argb = {0};
	fBlank = _PixelCursor(blank);
}

X11Cursors::~X11Cursors()
{
	for (const auto& [id, cursor] : fFontCursors)
		XFreeCursor(fDisplay, cursor);
	XFreeCursor(fDisplay, fBlank);
}

Cursor X11Cursors::_FontCursor(int32 systemId)
{
	auto found = fFontCursors.find(systemId);
	if (found != fFontCursors.end())
		return found->second;
	const size_t count = sizeof(kFontGlyphs) / sizeof(kFontGlyphs[0]);
	const size_t index = systemId >= 1 && size_t(systemId) <= count ? size_t(systemId - 1) : 0;
	const Cursor cursor = XCreateFontCursor(fDisplay, kFontGlyphs[index]);
	fFontCursors[systemId] = cursor;
	return cursor;
}

Cursor X11Cursors::_PixelCursor(const PointerShape& shape)
{
	auto pixel = [&](int32 x, int32 y) { return shape.argb[size_t(y * shape.width + x)]; };
	const Pixmap source = Bitmap(fDisplay, fRoot, shape.width, shape.height, [&](int32 x, int32 y) {
		const uint32 value = pixel(x, y);
		const uint32 light =
			((value >> 16) & 0xff) * 3 + ((value >> 8) & 0xff) * 6 + (value & 0xff);
		return light < 128 * 10; // dark: drawn in the foreground colour, black
	});
	const Pixmap mask = Bitmap(fDisplay, fRoot, shape.width, shape.height,
		[&](int32 x, int32 y) { return (pixel(x, y) >> 24) >= 128; });
	XColor black = {};
	XColor white = {};
	white.red = white.green = white.blue = 0xffff;
	const Cursor cursor = XCreatePixmapCursor(
		fDisplay, source, mask, &black, &white, unsigned(shape.hotX), unsigned(shape.hotY));
	XFreePixmap(fDisplay, source);
	XFreePixmap(fDisplay, mask);
	return cursor;
}

void X11Cursors::Define(Window window, const PointerShape& shape)
{
	if (shape.systemId == kNoCursor) {
		XDefineCursor(fDisplay, window, fBlank);
	} else if (shape.systemId != 0) {
		XDefineCursor(fDisplay, window, _FontCursor(shape.systemId));
	} else if (shape.width > 0 && shape.height > 0 &&
		shape.argb.size() == size_t(shape.width) * size_t(shape.height)) {
		// The server keeps the cursor while the window shows it.
		const Cursor cursor = _PixelCursor(shape);
		XDefineCursor(fDisplay, window, cursor);
		XFreeCursor(fDisplay, cursor);
	} else {
		XDefineCursor(fDisplay, window, _FontCursor(kSystemDefaultCursor));
	}
}

} // namespace saffron::display

// BCursor: a look for the pointer, one of the system's or a picture of the application's.
#pragma once

#include <memory>

#include <AppDefs.h>
#include <Point.h>
#include <SupportDefs.h>

class BBitmap;
class BMessage;

namespace saffron::display {
struct PointerShape;
}

enum BCursorID {
	B_CURSOR_ID_SYSTEM_DEFAULT = 1,
	B_CURSOR_ID_CONTEXT_MENU,
	B_CURSOR_ID_COPY,
	B_CURSOR_ID_CREATE_LINK,
	B_CURSOR_ID_CROSS_HAIR,
	B_CURSOR_ID_FOLLOW_LINK,
	B_CURSOR_ID_GRAB,
	B_CURSOR_ID_GRABBING,
	B_CURSOR_ID_HELP,
	B_CURSOR_ID_I_BEAM,
	B_CURSOR_ID_I_BEAM_HORIZONTAL,
	B_CURSOR_ID_MOVE,
	B_CURSOR_ID_NO_CURSOR,
	B_CURSOR_ID_NOT_ALLOWED,
	B_CURSOR_ID_PROGRESS,
	B_CURSOR_ID_RESIZE_NORTH,
	B_CURSOR_ID_RESIZE_EAST,
	B_CURSOR_ID_RESIZE_SOUTH,
	B_CURSOR_ID_RESIZE_WEST,
	B_CURSOR_ID_RESIZE_NORTH_EAST,
	B_CURSOR_ID_RESIZE_NORTH_WEST,
	B_CURSOR_ID_RESIZE_SOUTH_EAST,
	B_CURSOR_ID_RESIZE_SOUTH_WEST,
	B_CURSOR_ID_RESIZE_NORTH_SOUTH,
	B_CURSOR_ID_RESIZE_EAST_WEST,
	B_CURSOR_ID_RESIZE_NORTH_EAST_SOUTH_WEST,
	B_CURSOR_ID_RESIZE_NORTH_WEST_SOUTH_EAST,
	B_CURSOR_ID_ZOOM_IN,
	B_CURSOR_ID_ZOOM_OUT,
};

// A cursor is shown by BView::SetViewCursor (over that view and the views inside it that have
// none of their own) or BApplication::SetCursor (everywhere else over the application's
// windows). The system's shapes look as the display draws them (the X server's cursor font on
// X11). A cursor made of pixels comes from the 68-byte form of B_HAND_CURSOR (16 × 16, one bit:
// size, depth, the hot spot's row and column, 32 bytes of colour, 32 of mask) or from a
// B_RGB32 or B_RGBA32 bitmap; data in another form, or a bitmap in another colour space, gives
// the system's default. On X11 such cursors show in two colours: black where the picture is dark,
// white elsewhere, where it is at least half opaque.
class _EXPORT BCursor {
public:
	explicit BCursor(const void* cursorData);
	explicit BCursor(BCursorID id);
	BCursor(const BBitmap* bitmap, const BPoint& hotspot);
	BCursor(const BCursor& other);
	virtual ~BCursor();

	BCursor& operator=(const BCursor& other);
	bool operator==(const BCursor& other) const;
	bool operator!=(const BCursor& other) const;

private:
	friend class BApplication;
	friend class BView;

	std::shared_ptr<const saffron::display::PointerShape> fShape;
};

extern _EXPORT const BCursor* B_CURSOR_SYSTEM_DEFAULT;
extern _EXPORT const BCursor* B_CURSOR_I_BEAM;

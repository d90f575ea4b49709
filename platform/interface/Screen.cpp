// The screen, answered by the display.
#include "Screen.h"

#include <Bitmap.h>
#include <Window.h>

#include "render/Surface.h"
#include "display/Display.h"
#include "render/ClipList.h"

using saffron::display::Display;

// Answers for a single screen by asking Display::Default(). The constructors settle fValid once:
// an id must match the main screen's, while a window is accepted as it is. Without fValid, Frame
// gives an empty-constructed BRect, ColorSpace gives B_NO_COLOR_SPACE and ReadBitmap fails;
// GetBitmap allocates a bitmap and fills it through ReadBitmap.
const screen_id B_MAIN_SCREEN_ID = {0};

BScreen::BScreen(screen_id id) :
	fValid(id.id == B_MAIN_SCREEN_ID.id)
{
}

BScreen::BScreen(BWindow*) :
	fValid(true)
{
}

BScreen::~BScreen() = default;

bool BScreen::IsValid()
{
	return fValid;
}

status_t BScreen::SetToNext()
{
	return B_ERROR;
}

screen_id BScreen::ID()
{
	return B_MAIN_SCREEN_ID;
}

BRect BScreen::Frame()
{
	return fValid ? Display::Default().Frame() : BRect();
}

color_space BScreen::ColorSpace()
{
	return fValid ? Display::Default().ColorSpace() : B_NO_COLOR_SPACE;
}

status_t BScreen::ReadBitmap(BBitmap* bitmap, bool, BRect* bounds)
{
	if (!fValid)
		return B_NO_INIT;
	if (bitmap == nullptr || !bitmap->IsValid())
		return B_BAD_VALUE;
	// The screen is read straight into the bitmap's own pixels.
	const BRect bitmapBounds = bitmap->Bounds();
	// IntegerWidth is right minus left, so one is added to count pixels: bounds from 0 to 639 make
	// a surface 640 wide.
	saffron::render::Surface pixels(bitmap->Bits(), bitmapBounds.IntegerWidth() + 1,
		bitmapBounds.IntegerHeight() + 1, bitmap->BytesPerRow(), bitmap->ColorSpace());
	const BRect area = bounds != nullptr ? *bounds : Frame();
	return Display::Default().ReadScreen(pixels, saffron::render::IntRect::FromRect(area));
}

status_t BScreen::GetBitmap(BBitmap** _bitmap, bool drawCursor, BRect* bounds)
{
	if (_bitmap == nullptr)
		return B_BAD_VALUE;
	BRect area = bounds != nullptr ? *bounds : Frame();
	// The bitmap's bounds start at zero while `area` keeps its screen position for the read: (100,
	// 50, 199, 149) gives a bitmap of (0, 0, 99, 99).
	BBitmap* bitmap = new BBitmap(area.OffsetToCopy(0, 0), B_RGB32);
	status_t status = ReadBitmap(bitmap, drawCursor, &area);
	if (status != B_OK) {
		// On failure the bitmap is freed here and the caller's pointer is left as it was.
		delete bitmap;
		return status;
	}
	*_bitmap = bitmap;
	return B_OK;
}

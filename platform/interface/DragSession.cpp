// The process's drag: begun by a view, shown under the pointer, ended by the release that drops it.
#include "DragSession.h"

#include <algorithm>

#include "display/Display.h"
#include "render/Surface.h"

namespace saffron {

namespace {

// The display shows `image` under the pointer, or nothing.
void ShowImage(const render::Surface* image, BPoint offset)
{
	display::Display::Default().SetDragImage(image, offset);
}

} // namespace

DragSession::DragSession() = default;

DragSession::~DragSession() = default;

DragSession& DragSession::Default()
{
	// A function-local static is built on the first call, and C++ makes that safe when several
	// threads arrive at once.
	static DragSession session;
	return session;
}

void DragSession::Begin(
	const BMessage& message, BPoint offset, std::unique_ptr<render::Surface> image)
{
	// fLock stays held through the display call, here and in End, so the display's image changes
	// in the same order as the session's state. SetDragImage must not call back into the session:
	// std::mutex is not recursive.
	std::scoped_lock guard(fLock);
	fActive = true;
	fMessage = message;
	fOffset = offset;
	fImage = std::move(image);
	// The new drag is over no window yet. Without the reset, the first MoveOver would hand back a
	// window from the drag this one replaces.
	fOver = BMessenger();
	ShowImage(fImage.get(), fOffset);
}

bool DragSession::IsActive() const
{
	std::scoped_lock guard(fLock);
	return fActive;
}

bool DragSession::GetMessage(BMessage& _message) const
{
	std::scoped_lock guard(fLock);
	if (!fActive)
		return false;
	_message = fMessage;
	return true;
}

bool DragSession::End(BPoint screenPoint, BMessage& _dropped)
{
	// Declared outside the locked block so that the pixels outlive it: they are freed on return,
	// after the display was told to show nothing and fLock was released.
	std::unique_ptr<render::Surface> image;
	{
		std::scoped_lock guard(fLock);
		// Of two releases that race, the first to get the lock takes the drop; the other gets
		// false and its `_dropped` is left as it was.
		if (!fActive)
			return false;
		fActive = false;
		fOver = BMessenger();
		_dropped = fMessage;
		image = std::move(fImage);
		ShowImage(nullptr, BPoint());
		// AddPoint appends to a name that is already there. A message that was dropped once and is
		// dragged again would otherwise keep its old point at index 0, where FindPoint looks
		// first.
		_dropped.RemoveName("_drop_point_");
		_dropped.RemoveName("_drop_offset_");
		_dropped.AddPoint("_drop_point_", screenPoint);
		_dropped.AddPoint("_drop_offset_", fOffset);
	}
	return true;
}

// Reading the old window and storing the new one under one lock means that a window that was left
// is handed back to one caller, not two.
BMessenger DragSession::MoveOver(const BMessenger& window)
{
	std::scoped_lock guard(fLock);
	BMessenger previous = fOver;
	fOver = window;
	return previous;
}

std::unique_ptr<render::Surface> DragSession::OutlineImage(float width, float height)
{
	// BRect sizes count one less than the pixels covered: a width of 9 gives 10 columns. Negative
	// sizes are clamped to 0 and still give one pixel.
	const int32 columns = render::RoundToPixel(std::max(width, 0.0f)) + 1;
	const int32 rows = render::RoundToPixel(std::max(height, 0.0f)) + 1;
	auto image = std::make_unique<render::Surface>(columns, rows, B_RGBA32);
	if (!image->IsValid())
		return nullptr;
	for (int32 y = 0; y < rows; y++) {
		for (int32 x = 0; x < columns; x++) {
			if (x != 0 && y != 0 && x != columns - 1 && y != rows - 1)
				continue;
			// The parity of x + y alternates along rows and columns alike, so the dashes run on
			// around the corners: (0, 0) is black, (1, 0) and (0, 1) are white.
			const uint8 level = (x + y) % 2 == 0 ? 0 : 255;
			image->SetColor(x, y, rgb_color{level, level, level, 255});
		}
	}
	return image;
}

std::unique_ptr<render::Surface> DragSession::BitmapImage(const BBitmap& bitmap, drawing_mode mode)
{
	const BRect bounds = bitmap.Bounds();
	const render::Surface source(bitmap.Bits(), bounds.IntegerWidth() + 1,
		bounds.IntegerHeight() + 1, bitmap.BytesPerRow(), bitmap.ColorSpace());
	if (!source.IsValid())
		return nullptr;
	auto image = std::make_unique<render::Surface>(source.Width(), source.Height(), B_RGBA32);
	if (!image->IsValid())
		return nullptr;
	const bool alpha = mode == B_OP_ALPHA && source.ColorSpace() == B_RGBA32;
	for (int32 y = 0; y < source.Height(); y++) {
		for (int32 x = 0; x < source.Width(); x++) {
			rgb_color color = source.ColorAt(x, y);
			const bool transparent = mode == B_OP_OVER && color.red == B_TRANSPARENT_COLOR.red &&
				color.green == B_TRANSPARENT_COLOR.green && color.blue == B_TRANSPARENT_COLOR.blue;
			// Alpha is forced to 255 unless the mode and the source both provide it, so the unused
			// fourth byte of a B_RGB32 bitmap cannot make pixels vanish.
			color.alpha = transparent ? 0 : alpha ? color.alpha : 255;
			image->SetColor(x, y, color);
		}
	}
	return image;
}

} // namespace saffron

// Drives the desktop: input, screen reads and waiting for quiet, on whichever display is in use.
#include "Desktop.h"

#include <atomic>
#include <cstring>
#include <string>

#include "Display.h"
#include "X11InputCodes.h"
#include "app/LooperRoster.h"
#include "render/ClipList.h"
#include "render/PngFile.h"
#include "render/Surface.h"
#include "render/Utf8.h"

namespace saffron {

namespace {

// What the last HoldModifiers() holds, for a click that adds modifiers of its own.
std::atomic<uint32> sHeldModifiers{0};

} // namespace

status_t Desktop::MovePointer(BPoint where)
{
	return display::Display::Default().MovePointer(where);
}

status_t Desktop::Press(BPoint where, int32 buttons)
{
	return display::Display::Default().Press(where, static_cast<uint32>(buttons));
}

status_t Desktop::Release(BPoint where, int32 buttons)
{
	return display::Display::Default().Release(where, static_cast<uint32>(buttons));
}

status_t Desktop::Click(BPoint where, int32 buttons)
{
	status_t status = Press(where, buttons);
	// A press that failed is not followed by a release.
	if (status != B_OK)
		return status;
	return Release(where, buttons);
}

status_t Desktop::Click(BPoint where, int32 buttons, uint32 modifiers)
{
	// The click's modifiers are added to those already held: with Shift held and B_COMMAND_KEY
	// passed, the click carries both, and afterwards Shift alone stays down.
	const uint32 before = sHeldModifiers.load();
	if (status_t status = HoldModifiers(before | modifiers); status != B_OK)
		return status;
	const status_t status = Click(where, buttons);
	// Done even when the click failed, so its extra modifiers do not stay down; the click's status
	// is the one returned.
	HoldModifiers(before);
	return status;
}

status_t Desktop::HoldModifiers(uint32 modifiers)
{
	const status_t status = display::Display::Default().HoldModifiers(modifiers);
	// Stored only on success, so a refused change leaves the record at the last modifiers the
	// display accepted.
	if (status == B_OK)
		sHeldModifiers.store(modifiers);
	return status;
}

status_t Desktop::Key(const char* bytes, uint32 modifiers)
{
	return display::Display::Default().Key(bytes, modifiers);
}

status_t Desktop::Type(const char* text)
{
	if (text == nullptr)
		return B_BAD_VALUE;
	const char* end = text + strlen(text);
	const char* cursor = text;
	while (cursor < end) {
		const char* start = cursor;
		// Moves `cursor` past the character, so the bytes from `start` to `cursor` are exactly
		// what Key receives.
		const uint32 codePoint = render::NextCodePoint(cursor, end);
		const std::string character(start, cursor);
		// Malformed bytes also decode to the replacement character; comparing the bytes lets a
		// U+FFFD really present in the text through.
		if (codePoint == render::kReplacementCharacter && character != "\xef\xbf\xbd")
			return B_BAD_VALUE;
		bool shifted = false;
		// Only the Shift answer is used here; whether the character can be typed is left to Key,
		// whose error ends the loop.
		display::KeyCodeOf(display::KeysymOfBytes(character.c_str()), &shifted);
		if (status_t status = Key(character.c_str(), shifted ? B_SHIFT_KEY : 0); status != B_OK)
			return status;
	}
	return B_OK;
}

status_t Desktop::SaveScreenshot(const char* pngPath)
{
	if (pngPath == nullptr)
		return B_BAD_VALUE;
	display::Display& display = display::Display::Default();
	const BRect frame = display.Frame();
	// A BRect includes its right and bottom edges: a frame from 0 to 1023 has an IntegerWidth of
	// 1023 but covers 1024 pixels.
	render::Surface screen(frame.IntegerWidth() + 1, frame.IntegerHeight() + 1, B_RGB32);
	status_t status = display.ReadScreen(screen, render::IntRect::FromRect(frame));
	if (status != B_OK)
		return status;
	return render::PngFile::Write(screen, pngPath, render::PngFile::Channels::kRgb);
}

DisplayKind Desktop::Kind()
{
	return display::Display::Default().Kind();
}

int32 Desktop::ShownCursor()
{
	display::PointerShape shape;
	if (!display::Display::Default().GetShownCursor(&shape))
		return -1;
	return shape.systemId;
}

void Desktop::WaitIdle()
{
	// The display goes first because the input it delivers becomes work for the loopers; in the
	// other order, that work could still be queued on return.
	display::Display::Default().WaitIdle();
	LooperRoster::Default().WaitIdle();
}

} // namespace saffron

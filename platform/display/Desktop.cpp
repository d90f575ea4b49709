// Drives the desktop: input, screen reads and waiting for quiet, on whichever display is in use.
#include "Desktop.h"

#include <Screen.h>

#include "Display.h"
#include "app/LooperRoster.h"
#include "render/ClipList.h"
#include "render/PngFile.h"
#include "render/Surface.h"

namespace saffron {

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
	if (status != B_OK)
		return status;
	return Release(where, buttons);
}

status_t Desktop::Key(const char* bytes)
{
	return display::Display::Default().Key(bytes);
}

status_t Desktop::ReadScreen(BBitmap* bitmap, BRect area)
{
	return BScreen().ReadBitmap(bitmap, false, &area);
}

status_t Desktop::SaveScreenshot(const char* pngPath)
{
	if (pngPath == nullptr)
		return B_BAD_VALUE;
	display::Display& display = display::Display::Default();
	const BRect frame = display.Frame();
	render::Surface screen(frame.IntegerWidth() + 1, frame.IntegerHeight() + 1, B_RGB32);
	status_t status = display.ReadScreen(screen, render::IntRect::FromRect(frame));
	if (status != B_OK)
		return status;
	return render::PngFile::Write(screen, pngPath, render::PngFile::Channels::kRgb);
}

void Desktop::WaitIdle()
{
	display::Display::Default().WaitIdle();
	LooperRoster::Default().WaitIdle();
}

} // namespace saffron

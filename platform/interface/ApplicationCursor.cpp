// BApplication's cursor calls: the cursor the windows show where no view sets one, and hiding
// the pointer.
#include <Application.h>

#include <mutex>

#include <Cursor.h>
#include <Messenger.h>

#include "ApplicationPrivate.h"
#include "CursorPrivate.h"
#include "display/Display.h"

namespace saffron {

namespace {

// Keeps one pointer shape for the whole application and two separate reasons for the pointer to be
// invisible, all under one lock. Setting a shape stores it and then messages the windows; the
// other calls change a flag and pass the combined state to the display.
std::mutex sCursorLock;
std::shared_ptr<const display::PointerShape> sCursor;
bool sHidden = false;
bool sObscured = false;

// Expects the caller to hold sCursorLock, so the flags cannot change before the display is told.
void ShowHidden()
{
	display::Display::Default().SetCursorHidden(sHidden || sObscured);
}

} // namespace

std::shared_ptr<const display::PointerShape> ApplicationCursorShape()
{
	std::scoped_lock lock(sCursorLock);
	if (sCursor == nullptr)
		sCursor = std::make_shared<display::PointerShape>();
	return sCursor;
}

void PointerMoved()
{
	std::scoped_lock lock(sCursorLock);
	// Movement ends obscuring only; a pointer hidden by HideCursor stays hidden.
	if (!sObscured)
		return;
	sObscured = false;
	ShowHidden();
}

} // namespace saffron

void BApplication::SetCursor(const void* cursor)
{
	const BCursor made(cursor);
	SetCursor(&made, true);
}

void BApplication::SetCursor(const BCursor* cursor, bool sync)
{
	{
		std::scoped_lock lock(saffron::sCursorLock);
		saffron::sCursor = cursor != nullptr ? cursor->fShape : B_CURSOR_SYSTEM_DEFAULT->fShape;
	}
	// Sent after the lock is released, so a window fetching the new shape need not wait for this
	// loop.
	for (BMessenger& window : saffron::WindowMessengers())
		window.SendMessage(saffron::kCursorChangedMessage);
}

void BApplication::ShowCursor()
{
	std::scoped_lock lock(saffron::sCursorLock);
	saffron::sHidden = false;
	saffron::sObscured = false;
	saffron::ShowHidden();
}

void BApplication::HideCursor()
{
	std::scoped_lock lock(saffron::sCursorLock);
	saffron::sHidden = true;
	saffron::ShowHidden();
}

void BApplication::ObscureCursor()
{
	std::scoped_lock lock(saffron::sCursorLock);
	saffron::sObscured = true;
	saffron::ShowHidden();
}

bool BApplication::IsCursorHidden() const
{
	std::scoped_lock lock(saffron::sCursorLock);
	// An obscured pointer does not count as hidden.
	return saffron::sHidden;
}

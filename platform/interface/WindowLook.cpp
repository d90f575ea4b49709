// BWindow: changing its look, feel, flags, type and workspaces after it is made.
#include <Window.h>

#include <cassert>

#include "WindowKindPrivate.h"
#include "display/Display.h"

// Changes a window's look, feel, flags, type and workspaces under its lock, and turns screen and
// workspace messages into hook calls. Changes of look, feel, flags or type are stored first;
// _LookChanged then sends look, feel and flags to the display together and updates the close
// shortcut. The type has no field of its own: SetType splits it into a look and a feel, and Type()
// works it out from them. SetWorkspaces tells the display at once, while WorkspacesChanged runs
// when _HandleScreenMessage gets the posted message.
status_t BWindow::SetLook(window_look look)
{
	assert(IsLocked() && "BWindow::SetLook needs the window's lock");
	if (!saffron::IsWindowLook(look))
		return B_BAD_VALUE;
	fLook = look;
	_LookChanged();
	return B_OK;
}

status_t BWindow::SetFeel(window_feel feel)
{
	assert(IsLocked() && "BWindow::SetFeel needs the window's lock");
	// A menu's window keeps the kit's own feel.
	if (!saffron::IsWindowFeel(feel) || saffron::display::IsMenuFeel(fFeel))
		return B_BAD_VALUE;
	fFeel = feel;
	_LookChanged();
	return B_OK;
}

status_t BWindow::SetFlags(uint32 flags)
{
	assert(IsLocked() && "BWindow::SetFlags needs the window's lock");
	// True only if the flag is being turned on. This must be worked out before fFlags is
	// overwritten, or no bit would ever look new.
	const bool autoLimits = (flags & ~fFlags & B_AUTO_UPDATE_SIZE_LIMITS) != 0;
	fFlags = flags;
	_LookChanged();
	// The layout pass is what sets automatic size limits, so turning them on asks for one.
	if (autoLimits)
		InvalidateLayout();
	return B_OK;
}

status_t BWindow::SetType(window_type type)
{
	assert(IsLocked() && "BWindow::SetType needs the window's lock");
	window_look look;
	window_feel feel;
	// The locals keep fLook and fFeel as they were when the type is refused.
	if (!saffron::LookAndFeelOf(type, &look, &feel) || saffron::display::IsMenuFeel(fFeel))
		return B_BAD_VALUE;
	fLook = look;
	fFeel = feel;
	_LookChanged();
	return B_OK;
}

window_type BWindow::Type() const
{
	return saffron::TypeOf(fLook, fFeel);
}

void BWindow::SetWorkspaces(uint32 workspaces)
{
	assert(IsLocked() && "BWindow::SetWorkspaces needs the window's lock");
	if (workspaces == fWorkspaces)
		return;
	// The hook hears of it as of a move made by the window manager: as a message.
	BMessage changed(B_WORKSPACES_CHANGED);
	changed.AddInt64("when", system_time());
	// The casts keep all 32 bits of the mask; _HandleScreenMessage casts them back.
	changed.AddInt32("old", static_cast<int32>(fWorkspaces));
	changed.AddInt32("new", static_cast<int32>(workspaces));
	fWorkspaces = workspaces;
	saffron::display::Display::Default().SetHostWorkspaces(fHost, workspaces);
	PostMessage(&changed);
}

void BWindow::ScreenChanged(BRect screenSize, color_space depth) {}

void BWindow::WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces) {}

void BWindow::WorkspaceActivated(int32 workspace, bool active) {}

void BWindow::_HandleScreenMessage(const BMessage& message)
{
	switch (message.what) {
	case B_SCREEN_CHANGED: {
		BRect frame;
		int32 mode = B_RGB32;
		if (message.FindRect("frame", &frame) == B_OK) {
			message.FindInt32("mode", &mode);
			ScreenChanged(frame, static_cast<color_space>(mode));
		}
		break;
	}
	case B_WORKSPACE_ACTIVATED: {
		int32 workspace = 0;
		bool active = false;
		if (message.FindInt32("workspace", &workspace) == B_OK &&
			message.FindBool("active", &active) == B_OK) {
			WorkspaceActivated(workspace, active);
		}
		break;
	}
	default: {
		int32 oldWorkspaces = 0;
		int32 newWorkspaces = 0;
		if (message.FindInt32("old", &oldWorkspaces) == B_OK &&
			message.FindInt32("new", &newWorkspaces) == B_OK) {
			// A move by the window manager does not go through SetWorkspaces, so the mask is
			// stored here, before the hook runs.
			fWorkspaces = static_cast<uint32>(newWorkspaces);
			WorkspacesChanged(static_cast<uint32>(oldWorkspaces), fWorkspaces);
		}
		break;
	}
	}
}

// Minimize() refuses to minimize windows for which this or IsFloating() holds.
bool BWindow::IsModal() const
{
	return fFeel == B_MODAL_SUBSET_WINDOW_FEEL || fFeel == B_MODAL_APP_WINDOW_FEEL ||
		fFeel == B_MODAL_ALL_WINDOW_FEEL;
}

bool BWindow::IsFloating() const
{
	return fFeel == B_FLOATING_SUBSET_WINDOW_FEEL || fFeel == B_FLOATING_APP_WINDOW_FEEL ||
		fFeel == B_FLOATING_ALL_WINDOW_FEEL;
}

void BWindow::_LookChanged()
{
	saffron::display::Display::Default().SetHostLook(fHost, fLook, fFeel, fFlags);
	_UpdateCloseShortcut();
}

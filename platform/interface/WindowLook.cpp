// BWindow: changing its look, feel, flags, type and workspaces after it is made.
#include <Window.h>

#include <cassert>

#include "WindowKind.h"
#include "display/Display.h"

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
	const bool autoLimits = (flags & ~fFlags & B_AUTO_UPDATE_SIZE_LIMITS) != 0;
	fFlags = flags;
	_LookChanged();
	if (autoLimits)
		InvalidateLayout();
	return B_OK;
}

status_t BWindow::SetType(window_type type)
{
	assert(IsLocked() && "BWindow::SetType needs the window's lock");
	window_look look;
	window_feel feel;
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
	fWorkspaces = workspaces;
}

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

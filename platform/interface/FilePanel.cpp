// BFilePanel and BRefFilter: the open and save panel as applications hold it.
#include <FilePanel.h>

#include <Application.h>
#include <Path.h>

#include "FilePanelPrivate.h"

using namespace saffron;

namespace {

// Holds the panel's window locked for a call, when the window is still there.
class WindowLock {
public:
	// The messenger is asked first because `window` may already be deleted: the pointer is kept
	// for use once LockTarget has succeeded, and stays null otherwise.
	WindowLock(const BMessenger& messenger, BWindow* window) :
		fWindow(messenger.LockTarget() ? window : nullptr)
	{
	}

	~WindowLock()
	{
		if (fWindow != nullptr)
			fWindow->Unlock();
	}

	// A copy would unlock the window a second time.
	WindowLock(const WindowLock&) = delete;
	WindowLock& operator=(const WindowLock&) = delete;

	explicit operator bool() const { return fWindow != nullptr; }

private:
	BWindow* fWindow;
};

} // namespace

BRefFilter::~BRefFilter() = default;

// The initialisers rely on the order of the fields: fWindow is declared before fWindowMessenger,
// which is built from it. The null handler makes the window itself the messenger's target.
BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
	uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone) :
	fWindow(new FilePanelWindow(this, mode, target != nullptr ? *target : be_app_messenger,
		directory, nodeFlavors, allowMultipleSelection, message, filter, modal, hideWhenDone)),
	fWindowMessenger(nullptr, fWindow),
	fMode(mode)
{
	// The window runs from the start, so that every call reaches it the same way.
	fWindow->Run();
}

BFilePanel::~BFilePanel()
{
	// WindowLock does not fit here: Quit deletes the locked window, and the guard's destructor
	// would then call Unlock on freed memory. When locking fails the window is already gone and
	// there is nothing to quit.
	if (!fWindowMessenger.LockTarget())
		return;
	// Detaching comes before Quit and under the same lock, while both the panel and its window
	// still exist.
	fWindow->DetachPanel();
	fWindow->Quit();
}

void BFilePanel::Show()
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->ShowPanel();
}

void BFilePanel::Hide()
{
	// Hide calls nest in BWindow, so hiding a hidden window again would take one more Show to
	// undo.
	if (WindowLock lock(fWindowMessenger, fWindow); lock && !fWindow->IsHidden())
		fWindow->Hide();
}

bool BFilePanel::IsShowing() const
{
	WindowLock lock(fWindowMessenger, fWindow);
	// The answer holds for the moment of the call; the user may close the panel as soon as the
	// lock is released.
	return lock && !fWindow->IsHidden();
}

void BFilePanel::WasHidden() {}

void BFilePanel::SelectionChanged() {}

void BFilePanel::SendMessage(const BMessenger* target, BMessage* message)
{
	// A null target or message is dropped silently. An override replaces the delivery altogether
	// unless it calls this version.
	if (target != nullptr && message != nullptr)
		target->SendMessage(message);
}

BWindow* BFilePanel::Window() const
{
	// Nothing is locked here. A caller that uses the window must lock it first, and it may be gone
	// by then.
	return fWindowMessenger.IsValid() ? fWindow : nullptr;
}

BMessenger BFilePanel::Messenger() const
{
	WindowLock lock(fWindowMessenger, fWindow);
	// The result is built before `lock` is destroyed, so the target is read with the window still
	// locked. A window that is gone gives an invalid messenger.
	return lock ? fWindow->Target() : BMessenger();
}

BRefFilter* BFilePanel::RefFilter() const
{
	WindowLock lock(fWindowMessenger, fWindow);
	return lock ? fWindow->RefFilter() : nullptr;
}

file_panel_mode BFilePanel::PanelMode() const
{
	// Set in the constructor and not written by the methods here, so it needs no lock and can be
	// read even after the window is gone.
	return fMode;
}

void BFilePanel::GetPanelDirectory(entry_ref* ref) const
{
	if (ref == nullptr)
		return;
	// `ref` keeps its old contents when the window is gone.
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		get_ref_for_path(fWindow->Directory().c_str(), ref);
}

void BFilePanel::SetTarget(BMessenger target)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetTarget(target);
}

void BFilePanel::SetMessage(BMessage* message)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetMessage(message);
}

void BFilePanel::SetRefFilter(BRefFilter* filter)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetRefFilter(filter);
}

void BFilePanel::SetSaveText(const char* text)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetSaveText(text);
}

void BFilePanel::SetButtonLabel(file_panel_button button, const char* label)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetButtonLabel(button, label);
}

void BFilePanel::SetNodeFlavors(uint32 flavors)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetNodeFlavors(flavors);
}

void BFilePanel::SetPanelDirectory(const BEntry* newDirectory)
{
	// The overloads all narrow down to the path version: a BDirectory becomes a BEntry, and an
	// entry or a ref becomes a path. The lookup is done before the window is locked, and one that
	// fails leaves the folder shown unchanged.
	BPath path;
	if (newDirectory != nullptr && newDirectory->GetPath(&path) == B_OK)
		SetPanelDirectory(path.Path());
}

void BFilePanel::SetPanelDirectory(const BDirectory* newDirectory)
{
	BEntry entry;
	if (newDirectory != nullptr && newDirectory->GetEntry(&entry) == B_OK)
		SetPanelDirectory(&entry);
}

void BFilePanel::SetPanelDirectory(const entry_ref* newDirectory)
{
	if (newDirectory == nullptr)
		return;
	BPath path(newDirectory);
	if (path.InitCheck() == B_OK)
		SetPanelDirectory(path.Path());
}

void BFilePanel::SetPanelDirectory(const char* newDirectory)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetDirectory(newDirectory);
}

void BFilePanel::SetHideWhenDone(bool hideWhenDone)
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->SetHideWhenDone(hideWhenDone);
}

bool BFilePanel::HidesWhenDone() const
{
	WindowLock lock(fWindowMessenger, fWindow);
	return lock && fWindow->HidesWhenDone();
}

void BFilePanel::Refresh()
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->Refresh();
}

void BFilePanel::Rewind()
{
	if (WindowLock lock(fWindowMessenger, fWindow); lock)
		fWindow->Rewind();
}

status_t BFilePanel::GetNextSelectedRef(entry_ref* ref)
{
	WindowLock lock(fWindowMessenger, fWindow);
	// B_NO_INIT tells a missing window apart from the end of the selection. The lock covers one
	// call, so a caller that needs a consistent pass from Rewind to the last ref should hold the
	// window's lock around the loop; looper locks nest.
	if (!lock)
		return B_NO_INIT;
	return fWindow->NextSelectedRef(ref);
}

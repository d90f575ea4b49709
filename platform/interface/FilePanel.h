// Open and save panels: a window in which the user chooses entries to open, or a folder and a
// name to save under, and the filter that decides which entries it lists.
#pragma once

#include <sys/stat.h>

#include <Directory.h>
#include <Entry.h>
#include <Messenger.h>
#include <Node.h>
#include <StorageDefs.h>

class BMessage;
class BWindow;

namespace saffron {
class FilePanelWindow;
} // namespace saffron

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL,
};

enum file_panel_button {
	B_CANCEL_BUTTON,
	B_DEFAULT_BUTTON,
};

// Decides, entry by entry, what a panel lists. `stat` is the system's own struct stat, as the
// kit's BStatable gives it on Linux: the entry's lstat, so a symbolic link is seen itself.
// `mimeType` is the node's type: its "BEOS:TYPE" attribute, else its "mime_type" attribute
// (the user.mime_type extended attribute other desktops set), else B_DIRECTORY_MIME_TYPE for a
// folder and B_SYMLINK_MIME_TYPE for a link, else the shared MIME database's guess from the
// name, else B_FILE_MIME_TYPE. Called in the panel's window thread.
class _EXPORT BRefFilter {
public:
	virtual ~BRefFilter();
	// True lists the entry.
	virtual bool Filter(
		const entry_ref* ref, BNode* node, struct stat* stat, const char* mimeType) = 0;
};

// The panel is a window of its own: a pop-up menu of the current folder and the folders above
// it, a list of the folder's entries (folders first, then files, each sorted by name without
// regard to case; names starting with a dot are hidden, as on Linux), in save panels a text
// field for the name, and Cancel and Open (or Save) buttons.
//
// Double-click or Enter opens a folder, or confirms the files selected; Command+Up goes to the
// parent folder, Command+Down opens the selection, typing the start of a name selects it, and
// Escape or the close box cancels. The Open button opens a selected folder too, unless folders
// are among the node flavours, in which case it confirms the folder (and with nothing selected,
// the current one). Entries whose kind is not among the flavours are listed greyed and cannot
// be chosen; folders can always be opened. `nodeFlavors` of 0 means B_FILE_NODE. Without
// B_SYMLINK_NODE a link stands for what it leads to, and the reference sent is of its target.
//
// Messages go to the target (be_app_messenger by default) through SendMessage:
// - open: a copy of the panel's message (B_REFS_RECEIVED by default) with "refs" (B_REF_TYPE),
//   one for each entry chosen;
// - save: a copy of the message (B_SAVE_REQUESTED by default) with "directory" (B_REF_TYPE, the
//   folder) and "name" (the name typed). A name that is an existing folder opens that folder; an
//   existing file is replaced only after the user agrees in an alert;
// - dismissed: a copy of the message with its what changed to B_CANCEL, "old_what" (int32, the
//   message's what) and "source" (the panel, B_POINTER_TYPE). It is sent whenever the panel goes
//   away by the user's doing or by itself (Cancel, Escape, the close box, or hiding after a
//   confirmation), not when the application calls Hide().
//
// The panel reads its folder again on Show() and Refresh(); it does not watch it meanwhile.
// Every call may come from any thread; hooks run in the panel's window thread, with the window
// locked.
class _EXPORT BFilePanel {
public:
	// The panel copies `target` and `message`, and keeps `filter` without taking ownership. A
	// null `directory` (or one that cannot be read) starts in the current working directory.
	// `modal` gives the window the modal application feel; with `hideWhenDone` the panel hides
	// itself once the user has confirmed.
	BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
		const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
		bool allowMultipleSelection = true, BMessage* message = nullptr,
		BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
	// Closes the window.
	virtual ~BFilePanel();

	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	// Reads the folder again and shows the window in front.
	void Show();
	void Hide();
	bool IsShowing() const;

	// Called when the panel hid itself (after a confirmation with HidesWhenDone(), or on
	// Cancel, Escape or the close box), before the B_CANCEL message is sent.
	virtual void WasHidden();
	// Called whenever the user changes the selection; Rewind and GetNextSelectedRef read it.
	virtual void SelectionChanged();
	// Every message the panel sends goes through here; by default to `target`.
	virtual void SendMessage(const BMessenger* target, BMessage* message);

	BWindow* Window() const;
	BMessenger Messenger() const;
	BRefFilter* RefFilter() const;
	file_panel_mode PanelMode() const;
	// The folder shown.
	void GetPanelDirectory(entry_ref* ref) const;

	void SetTarget(BMessenger target);
	// Copies `message`; null goes back to the default message of the mode.
	void SetMessage(BMessage* message);
	// The panel keeps `filter` without taking ownership; the list is made again with it.
	void SetRefFilter(BRefFilter* filter);
	// The name in a save panel's text field.
	void SetSaveText(const char* text);
	void SetButtonLabel(file_panel_button button, const char* label);
	void SetNodeFlavors(uint32 flavors);

	// Shows another folder; one that is not a readable folder leaves the panel where it was.
	void SetPanelDirectory(const BEntry* newDirectory);
	void SetPanelDirectory(const BDirectory* newDirectory);
	void SetPanelDirectory(const entry_ref* newDirectory);
	// An absolute path, or one relative to the current working directory.
	void SetPanelDirectory(const char* newDirectory);

	void SetHideWhenDone(bool hideWhenDone);
	bool HidesWhenDone() const;

	// Reads the folder again, keeping the selection of the entries still there.
	void Refresh();
	// The selected entries one by one, in the order listed; B_ENTRY_NOT_FOUND after the last.
	void Rewind();
	status_t GetNextSelectedRef(entry_ref* ref);

private:
	friend class saffron::FilePanelWindow;

	// Owned: the panel quits it when destroyed. The application's quitting may take it first;
	// the messenger tells whether it is still there, and locks it.
	saffron::FilePanelWindow* fWindow;
	BMessenger fWindowMessenger;
	file_panel_mode fMode;
};

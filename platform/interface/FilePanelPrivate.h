// The open and save panel's window, its list of entries and their items.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <Entry.h>
#include <FilePanel.h>
#include <ListItem.h>
#include <ListView.h>
#include <Messenger.h>
#include <Node.h>
#include <String.h>
#include <Window.h>

class BButton;
class BMenuField;
class BPopUpMenu;
class BScrollView;
class BTextControl;

namespace saffron {

// One entry of the panel's folder: a small icon, its name and, for a file, its size.
class FilePanelItem : public BListItem {
public:
	enum class Kind { kFile, kFolder };

	// `ref` names the entry itself, `target` the reference the panel sends for it (the same
	// unless the entry is a link that is followed). `kind` is the kind of what it leads to;
	// `opens` says the item is a folder the panel goes into, `choosable` that it may be sent.
	FilePanelItem(const entry_ref& ref, const entry_ref& target, Kind kind, bool isLink, off_t size,
		bool opens, bool choosable);
	~FilePanelItem() override;

	void DrawItem(BView* owner, BRect frame, bool complete = false) override;
	void Update(BView* owner, const BFont* font) override;

	const entry_ref& Ref() const { return fRef; }
	const entry_ref& Target() const { return fTarget; }
	const char* Name() const { return fRef.name; }
	Kind EntryKind() const { return fKind; }
	bool IsLink() const { return fLink; }
	bool Opens() const { return fOpens; }
	bool Choosable() const { return fChoosable; }

	// Folders first, then by name regardless of case, then byte by byte.
	static bool Before(const FilePanelItem* a, const FilePanelItem* b);

private:
	void _DrawIcon(BView* owner, BPoint at) const;

	entry_ref fRef;
	entry_ref fTarget;
	BString fSize;
	Kind fKind;
	bool fLink;
	bool fOpens;
	bool fChoosable;
	// From the top of the item's frame to the baseline of its text.
	float fBaselineOffset;
};

// The list of entries: the arrow keys pass over entries that cannot be chosen, and typing the
// start of a name selects the first entry that begins so.
class FilePanelList : public BListView {
public:
	FilePanelList(BRect frame, list_view_type type);

	void KeyDown(const char* bytes, int32 numBytes) override;
	void SelectionChanged() override;

	// The item at `index` as the panel's own kind, or null.
	FilePanelItem* PanelItemAt(int32 index) const;
	// Selects the entry called `name`, if listed, and scrolls to it.
	bool SelectName(const char* name);
	// The entries changed: what is typed next starts a new name.
	void ResetTypeAhead() { fTyped = ""; }

private:
	// Selects the next enabled item from `index` in direction `step`, when there is one.
	void _SelectEnabled(int32 index, int32 step);
	void _TypeAhead(const char* bytes);

	BString fTyped;
	bigtime_t fLastTyped;
};

// The panel's window. Everything in it is guarded by the window's lock; BFilePanel's calls
// take it, the hooks run with it held.
class FilePanelWindow : public BWindow {
public:
	FilePanelWindow(BFilePanel* panel, file_panel_mode mode, const BMessenger& target,
		const entry_ref* directory, uint32 flavors, bool allowMultipleSelection,
		const BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone);
	~FilePanelWindow() override;

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;
	// The close box cancels the panel, which stays for the next Show().
	bool QuitRequested() override;

	// The panel is going: no hook is called from now on.
	void DetachPanel() { fPanel = nullptr; }

	// Reads the folder again and shows the window.
	void ShowPanel();
	// Hidden, the panel no longer watches its folder.
	void Hide() override;
	// Shows the folder at `path`; B_OK, or why it cannot (the panel stays where it was).
	status_t SetDirectory(const char* path);
	// Reads the folder again, keeping the selected names selected.
	void Refresh();
	const std::string& Directory() const { return fPath; }

	const BMessenger& Target() const { return fTarget; }
	void SetTarget(const BMessenger& target) { fTarget = target; }
	void SetMessage(const BMessage* message);
	BRefFilter* RefFilter() const { return fFilter; }
	void SetRefFilter(BRefFilter* filter);
	void SetNodeFlavors(uint32 flavors);
	void SetSaveText(const char* text);
	void SetButtonLabel(file_panel_button button, const char* label);
	bool HidesWhenDone() const { return fHideWhenDone; }
	void SetHideWhenDone(bool hide) { fHideWhenDone = hide; }

	void Rewind() { fCookie = 0; }
	status_t NextSelectedRef(entry_ref* ref);

	// From the list.
	void ListSelectionChanged();

private:
	void _BuildViews(bool allowMultipleSelection);
	// Lists the folder again: the items, the folder menu and the buttons; `keepSelection` keeps
	// the names selected that are still there, and the scroll position. Hidden, the panel only
	// lets go of its list.
	void _Reload(bool keepSelection);
	void _RebuildFolderMenu();
	// Watches the folder shown (none while hidden), so that the list follows its changes.
	void _WatchFolder();
	void _FolderChanged(const BMessage* message);
	std::unique_ptr<FilePanelItem> _MakeItem(const BEntry& entry) const;
	void _UpdateButtons();
	// The default button, Enter in the list and a double click.
	void _DefaultPressed();
	void _Invoked();
	void _OpenFolder(const FilePanelItem* item);
	void _GoUp();
	void _ConfirmOpen(const std::vector<entry_ref>& refs);
	void _Save(const char* name);
	void _SendSave(const char* name);
	void _Dismiss();
	void _Done();
	// The panel's message for the mode, or the default one.
	BMessage _Model() const;
	void _Send(BMessage* message);

	BFilePanel* fPanel;
	const file_panel_mode fMode;
	BMessenger fTarget;
	std::unique_ptr<BMessage> fMessage;
	BRefFilter* fFilter;
	uint32 fFlavors;
	bool fHideWhenDone;
	// The folder shown, an absolute path without a trailing slash (except the root).
	std::string fPath;
	std::vector<std::unique_ptr<FilePanelItem>> fItems;
	// Where GetNextSelectedRef goes on from: an index in the list.
	int32 fCookie;
	// The list is being made again: its selection changes are not the user's.
	bool fReloading;
	// The folder watched, and as whom: the window's messenger outlives the window.
	node_ref fWatched;
	BMessenger fWatcher;
	// A refresh is on its way: the changes that arrive before it need no other.
	bool fRefreshQueued;

	BView* fBackground;
	BMenuField* fFolderField;
	BPopUpMenu* fFolderMenu;
	FilePanelList* fList;
	BScrollView* fScrollView;
	BTextControl* fNameControl;
	BButton* fCancelButton;
	BButton* fDefaultButton;
};

} // namespace saffron

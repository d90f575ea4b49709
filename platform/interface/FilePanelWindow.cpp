// FilePanelWindow: the open and save panel's window, its layout, listing, keys and messages.
#include "FilePanelPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unistd.h>

#include <Alert.h>
#include <AppDefs.h>
#include <Button.h>
#include <Invoker.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <MimeType.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <PopUpMenu.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <TextControl.h>

#include "ApplicationPrivate.h"
#include "ControlPrivate.h"

using namespace saffron;

namespace {

// The codes of the messages the window's own controls, shortcuts, alert and refreshes send back to
// it; MessageReceived() handles each of them.
constexpr uint32 kCancelPressed = '_FPC';
constexpr uint32 kDefaultPressed = '_FPD';
constexpr uint32 kListInvoked = '_FPI';
constexpr uint32 kGoToFolder = '_FPG';
constexpr uint32 kGoUp = '_FPU';
constexpr uint32 kOpenSelection = '_FPO';
constexpr uint32 kNameChanged = '_FPN';
constexpr uint32 kReplaceAnswered = '_FPR';
constexpr uint32 kRefreshFolder = '_FPF';

// Sizes count pixels, while a BRect includes both its edges, hence the "- 1" where they are used:
// 0 to 499 is 500 pixels wide.
constexpr float kWidth = 500;
constexpr float kHeight = 320;
constexpr float kMinWidth = 340;
constexpr float kMinHeight = 200;
constexpr float kMargin = 10;
constexpr float kGap = 8;
constexpr float kButtonWidth = 75;
constexpr float kFolderFieldWidth = 260;
constexpr float kNameFieldWidth = 240;

// The node's type for a filter: its type attribute, else the type of its kind, else the shared
// MIME database's guess from the name alone (reading every file of a folder would be slow).
BString MimeTypeOf(const BNode& node, const struct stat& stat, const char* name)
{
	BString type;
	if (node.InitCheck() == B_OK) {
		// The first attribute that holds text wins; an empty one counts as missing.
		for (const char* attribute : {"BEOS:TYPE", "mime_type"}) {
			if (node.ReadAttrString(attribute, &type) == B_OK && type.Length() > 0)
				return type;
		}
	}
	if (S_ISDIR(stat.st_mode))
		return BString(B_DIRECTORY_MIME_TYPE);
	// The caller passes the entry's own stat, so a link gets the link type here whatever it leads
	// to.
	if (S_ISLNK(stat.st_mode))
		return BString(B_SYMLINK_MIME_TYPE);
	BMimeType guess;
	if (BMimeType::GuessMimeType(name, &guess) == B_OK && guess.Type() != nullptr)
		return BString(guess.Type());
	return BString(B_FILE_MIME_TYPE);
}

// The folder that holds `path` ("/" for the root itself).
std::string ParentOf(const std::string& path)
{
	// "/a/b" gives "/a"; "/a" has its slash at 0 and gives "/", not an empty string.
	const size_t slash = path.find_last_of('/');
	if (slash == std::string::npos || slash == 0)
		return "/";
	return path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
	// "/a/b" gives "b". The root gives an empty string, so _RebuildFolderMenu() labels it by its
	// path instead.
	const size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The readable folder at `path` (links followed) as an absolute path, or an empty string.
std::string FolderPath(const char* path)
{
	BEntry entry(path, true);
	BPath resolved;
	if (entry.InitCheck() != B_OK || !entry.IsDirectory() || entry.GetPath(&resolved) != B_OK)
		return std::string();
	// Listing the folder takes read permission and reaching its entries takes search permission,
	// so both are asked for.
	if (access(resolved.Path(), R_OK | X_OK) != 0)
		return std::string();
	return resolved.Path();
}

// The nearest folder at or above `path` that can be read.
std::string NearestFolder(std::string path)
{
	// Each round drops one component, so the loop ends at the root at the latest, which is
	// returned untested. With "/a/b" gone, "/a/b/c" gives "/a" if that can be read.
	while (path != "/" && FolderPath(path.c_str()).empty())
		path = ParentOf(path);
	return path;
}

// The folder the panel starts in when it is given none it can read.
std::string StartFolder()
{
	char working[B_PATH_NAME_LENGTH];
	std::string folder;
	// The working directory comes first, then the home folder, then the root.
	if (getcwd(working, sizeof(working)) != nullptr)
		folder = FolderPath(working);
	if (folder.empty()) {
		if (const char* home = getenv("HOME"))
			folder = FolderPath(home);
	}
	return folder.empty() ? std::string("/") : folder;
}

// Places `button` at the bottom right row, `right` its right edge; the left of what it took.
float PlaceButton(BButton* button, float right, float bottom)
{
	float width = 0;
	float height = 0;
	button->GetPreferredSize(&width, &height);
	// With `right` 489 and a width of 75 the button's left edge, which is returned, is 414. The
	// caller takes the margin of 10 off that and puts the next button's right edge at 404.
	width = std::max(width, kButtonWidth);
	button->ResizeTo(width, height);
	button->MoveTo(right - width, bottom - height);
	return right - width;
}

} // namespace

FilePanelWindow::FilePanelWindow(BFilePanel* panel, file_panel_mode mode, const BMessenger& target,
	const entry_ref* directory, uint32 flavors, bool allowMultipleSelection,
	const BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone) :
	BWindow(BRect(0, 0, kWidth - 1, kHeight - 1), mode == B_SAVE_PANEL ? "Save" : "Open",
		B_TITLED_WINDOW_LOOK, modal ? B_MODAL_APP_WINDOW_FEEL : B_NORMAL_WINDOW_FEEL,
		B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
	fPanel(panel),
	fMode(mode),
	fTarget(target),
	fMessage(message != nullptr ? std::make_unique<BMessage>(*message) : nullptr),
	fFilter(filter),
	fFlavors(flavors),
	fHideWhenDone(hideWhenDone),
	fCookie(0),
	fReloading(false),
	fRefreshQueued(false)
{
	// An empty fPath stands for "no usable folder": none was given, or it cannot be read.
	if (directory != nullptr) {
		BPath path(directory);
		if (path.InitCheck() == B_OK)
			fPath = FolderPath(path.Path());
	}
	if (fPath.empty())
		fPath = StartFolder();
	// The views must exist before _Reload() below, which uses the list, the menu and the buttons.
	// A save panel gets a single selection whatever was asked for.
	_BuildViews(allowMultipleSelection && mode == B_OPEN_PANEL);
	SetSizeLimits(kMinWidth - 1, 32767, kMinHeight - 1, 32767);
	MoveTo(BAlert::AlertPosition(kWidth - 1, kHeight - 1));
	AddShortcut(B_UP_ARROW, B_COMMAND_KEY, new BMessage(kGoUp));
	AddShortcut(B_DOWN_ARROW, B_COMMAND_KEY, new BMessage(kOpenSelection));
	// A new window is still hidden, so this fills the folder menu and sets the buttons but reads
	// no entries; ShowPanel() does that.
	_Reload(false);
}

FilePanelWindow::~FilePanelWindow()
{
	// fWatcher has a local target just while a folder is watched, so this test doubles as the "is
	// watching" flag here and in _WatchFolder().
	if (fWatcher.IsTargetLocal())
		stop_watching(fWatcher);
	// The list lets go of the items before they go.
	fPanel = nullptr;
	// With this set, a selection change caused by emptying the list returns early from
	// ListSelectionChanged(). The list is emptied by hand because fItems is destroyed before the
	// base class deletes the views.
	fReloading = true;
	fList->MakeEmpty();
}

void FilePanelWindow::_BuildViews(bool allowMultipleSelection)
{
	const BRect bounds = Bounds();
	fBackground = new BView(bounds, "background", B_FOLLOW_ALL, B_WILL_DRAW);
	fBackground->SetViewColor(kPanelColor);
	AddChild(fBackground);

	fFolderMenu = new BPopUpMenu("folder");
	fFolderField =
		new BMenuField(BRect(kMargin, kMargin, kMargin + kFolderFieldWidth - 1, kMargin + 20),
			"folder", nullptr, fFolderMenu, uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
	float fieldHeight = 0;
	fFolderField->GetPreferredSize(nullptr, &fieldHeight);
	fFolderField->ResizeTo(kFolderFieldWidth - 1, fieldHeight);
	fBackground->AddChild(fFolderField);

	const float bottom = bounds.bottom - kMargin;
	fCancelButton = new BButton(BRect(0, 0, kButtonWidth, 20), "cancel", "Cancel",
		new BMessage(kCancelPressed), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	fDefaultButton = new BButton(BRect(0, 0, kButtonWidth, 20), "default",
		fMode == B_SAVE_PANEL ? "Save" : "Open", new BMessage(kDefaultPressed),
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	// The default button goes first, at the right edge, because the place of the cancel button
	// depends on how wide it turned out.
	const float defaultLeft = PlaceButton(fDefaultButton, bounds.right - kMargin, bottom);
	PlaceButton(fCancelButton, defaultLeft - kMargin, bottom);
	fBackground->AddChild(fCancelButton);
	fBackground->AddChild(fDefaultButton);
	fDefaultButton->MakeDefault(true);
	const float rowTop = fDefaultButton->Frame().top;

	// Stays null in an open panel, so code that both modes run must test it before use.
	fNameControl = nullptr;
	if (fMode == B_SAVE_PANEL) {
		fNameControl = new BTextControl(BRect(kMargin, 0, kMargin + kNameFieldWidth - 1, 20),
			"name", nullptr, "", nullptr, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		fNameControl->SetModificationMessage(new BMessage(kNameChanged));
		float height = 0;
		fNameControl->GetPreferredSize(nullptr, &height);
		fNameControl->ResizeTo(kNameFieldWidth - 1, height);
		// On the buttons' row, its middle on theirs.
		const float middle = (rowTop + fDefaultButton->Frame().bottom) / 2;
		// Rounded down so that the field starts on a whole pixel.
		fNameControl->MoveTo(kMargin, std::floor(middle - height / 2));
		fBackground->AddChild(fNameControl);
	}

	// The list inside its scroll view's border (two pixels) and beside its bar.
	const float listTop = fFolderField->Frame().bottom + kGap + 2;
	// Takes off the gap, the two border pixels and one more because the bottom edge is part of the
	// rectangle. With `rowTop` 280 the list ends at 269, the border at 271, and 272 to 279 are the
	// gap of eight.
	const float listBottom = rowTop - kGap - 2 - 1;
	fList =
		new FilePanelList(BRect(kMargin + 2, listTop,
							  bounds.right - kMargin - 2 - B_V_SCROLL_BAR_WIDTH - 1, listBottom),
			allowMultipleSelection ? B_MULTIPLE_SELECTION_LIST : B_SINGLE_SELECTION_LIST);
	fList->SetInvocationMessage(new BMessage(kListInvoked));
	fScrollView =
		new BScrollView("entries scroll", fList, B_FOLLOW_ALL, 0, false, true, B_FANCY_BORDER);
	fBackground->AddChild(fScrollView);

	if (fNameControl != nullptr)
		fNameControl->MakeFocus(true);
	else
		fList->MakeFocus(true);
}

void FilePanelWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Keys are caught here, before the view with the focus gets them, so Escape also works while a
	// name is being typed.
	if (message->what == B_KEY_DOWN) {
		const char* bytes = nullptr;
		int32 modifiers = 0;
		message->FindInt32("modifiers", &modifiers);
		const bool plain = (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) == 0;
		// The test for an empty string must come before the look at bytes[1], which would
		// otherwise lie past the end. Together they let through just keys of a single byte.
		if (plain && message->FindString("bytes", &bytes) == B_OK && bytes[0] != '\0' &&
			bytes[1] == '\0') {
			if (bytes[0] == B_ESCAPE) {
				_Dismiss();
				return;
			}
			// Enter in the list opens what is selected there, whatever the default button says.
			if (bytes[0] == B_ENTER && CurrentFocus() == fList) {
				// The key stops here, so the default button does not act on it as well. Enter in
				// the name field takes the usual way below.
				_Invoked();
				return;
			}
		}
	}
	BWindow::DispatchMessage(message, handler);
}

void FilePanelWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case kDefaultPressed:
	case kListInvoked:
	case kOpenSelection:
	case kReplaceAnswered:
		// A choice queued before the panel hid itself (a third click after the double click
		// that confirmed) must not choose again.
		if (IsHidden())
			return;
		break;
	default:
		break;
	}
	switch (message->what) {
	// This needs no test above: _Dismiss() itself does nothing when the panel is hidden.
	case kCancelPressed:
		_Dismiss();
		return;
	case kDefaultPressed:
		_DefaultPressed();
		return;
	case kListInvoked:
	case kOpenSelection:
		_Invoked();
		return;
	case kGoUp:
		_GoUp();
		return;
	case kGoToFolder: {
		const char* path = nullptr;
		if (message->FindString("path", &path) == B_OK)
			SetDirectory(path);
		return;
	}
	case kNameChanged:
		_UpdateButtons();
		return;
	case B_NODE_MONITOR:
		_FolderChanged(message);
		return;
	case kRefreshFolder:
		// Cleared even when the panel is hidden; left set, it would keep _FolderChanged() from
		// ever queuing another refresh.
		fRefreshQueued = false;
		if (!IsHidden())
			Refresh();
		return;
	case kReplaceAnswered: {
		int32 which = 0;
		const char* name = nullptr;
		// An alert numbers its buttons from 0, so 1 is "Replace". "Cancel" sends nothing and
		// leaves the panel as it is.
		if (message->FindInt32("which", &which) == B_OK && which == 1 &&
			message->FindString("name", &name) == B_OK)
			_SendSave(name);
		return;
	}
	default:
		BWindow::MessageReceived(message);
	}
}

bool FilePanelWindow::QuitRequested()
{
	// The application's quitting takes every window, this one too; the panel then has none.
	if (IsApplicationQuitting())
		return true;
	_Dismiss();
	return false;
}

void FilePanelWindow::ShowPanel()
{
	// Calls of Show() and Hide() are counted by the window, so a panel already on screen must not
	// be shown a second time.
	if (IsHidden())
		Show();
	// Shown first, so that the folder is read; the lock held keeps the old list from the screen.
	Refresh();
	Activate(true);
}

void FilePanelWindow::Hide()
{
	// The window must be hidden first: _WatchFolder() stops the watch because it finds IsHidden()
	// true.
	BWindow::Hide();
	_WatchFolder();
}

status_t FilePanelWindow::SetDirectory(const char* path)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	const std::string folder = FolderPath(path);
	if (folder.empty()) {
		// The folder was refused; the entry is looked at again just to tell the caller why. One
		// that exists and is a folder can have failed only for lack of permission or of a path,
		// and is reported as the former.
		BEntry entry(path, true);
		if (entry.InitCheck() != B_OK || !entry.Exists())
			return B_ENTRY_NOT_FOUND;
		return entry.IsDirectory() ? status_t(B_PERMISSION_DENIED) : status_t(B_NOT_A_DIRECTORY);
	}
	// This is the path with links followed, so going up from a folder reached through a link leads
	// to the parent of the real folder.
	fPath = folder;
	_Reload(false);
	return B_OK;
}

void FilePanelWindow::Refresh()
{
	_Reload(true);
}

void FilePanelWindow::SetMessage(const BMessage* message)
{
	// The panel keeps its own copy. With null, _Model() goes back to the default message of the
	// mode.
	fMessage.reset(message != nullptr ? new BMessage(*message) : nullptr);
}

void FilePanelWindow::SetRefFilter(BRefFilter* filter)
{
	fFilter = filter;
	// The filter is asked while items are made, so the entries already listed have to be made
	// again.
	Refresh();
}

void FilePanelWindow::SetNodeFlavors(uint32 flavors)
{
	fFlavors = flavors;
	// Whether an item may be chosen is fixed when it is made, so new flavors need new items.
	Refresh();
}

void FilePanelWindow::SetSaveText(const char* text)
{
	if (fNameControl == nullptr)
		return;
	fNameControl->SetText(text != nullptr ? text : "");
	// With the text selected, the next key typed replaces the offered name.
	if (fNameControl->TextView()->IsFocus())
		fNameControl->TextView()->SelectAll();
	_UpdateButtons();
}

void FilePanelWindow::SetButtonLabel(file_panel_button button, const char* label)
{
	BButton* which = button == B_CANCEL_BUTTON ? fCancelButton : fDefaultButton;
	which->SetLabel(label != nullptr ? label : "");
	// The row is laid out again from the right, each button as wide as its label needs.
	const float bottom = fDefaultButton->Frame().bottom;
	const float left = PlaceButton(fDefaultButton, Bounds().right - kMargin, bottom);
	PlaceButton(fCancelButton, left - kMargin, bottom);
}

status_t FilePanelWindow::NextSelectedRef(entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	const int32 index = fList->CurrentSelection(fCookie);
	if (index < 0)
		return B_ENTRY_NOT_FOUND;
	*ref = fList->PanelItemAt(index)->Target();
	fCookie = index + 1;
	return B_OK;
}

void FilePanelWindow::ListSelectionChanged()
{
	// While _Reload() empties and refills the list, neither the name field nor the panel's hook
	// may see the passing selections.
	if (fReloading)
		return;
	if (fNameControl != nullptr) {
		// Choosing a file offers its name to save under.
		const FilePanelItem* item = fList->PanelItemAt(fList->CurrentSelection());
		// The item is null when nothing is selected. A folder, or a link to one, leaves the typed
		// name alone.
		if (item != nullptr && item->EntryKind() == FilePanelItem::Kind::kFile)
			fNameControl->SetText(item->Name());
	}
	// The buttons are set before the hook runs, so the hook finds the panel already up to date.
	_UpdateButtons();
	if (fPanel != nullptr)
		fPanel->SelectionChanged();
}

void FilePanelWindow::_Reload(bool keepSelection)
{
	// Names are kept rather than items, because the items are freed below and new ones take their
	// place.
	std::set<std::string> selected;
	float scrolled = 0;
	if (keepSelection) {
		for (int32 i = fList->CurrentSelection(); i >= 0; i = fList->CurrentSelection(i + 1))
			selected.insert(fList->PanelItemAt(i)->Name());
		scrolled = fList->Bounds().top;
	}
	fReloading = true;
	// The list holds plain pointers into fItems, so it must be emptied before fItems is cleared.
	fList->MakeEmpty();
	fList->ResetTypeAhead();
	fItems.clear();
	// The old position means nothing in the new list.
	fCookie = 0;
	// A hidden panel keeps no list: Show reads the folder.
	if (IsHidden()) {
		fReloading = false;
		_RebuildFolderMenu();
		_UpdateButtons();
		_WatchFolder();
		return;
	}
	// The folder went (before the news of it came): the panel goes up to what is left.
	if (FolderPath(fPath.c_str()).empty())
		fPath = NearestFolder(fPath);
	BDirectory directory(fPath.c_str());
	BEntry entry;
	while (directory.GetNextEntry(&entry) == B_OK) {
		if (std::unique_ptr<FilePanelItem> item = _MakeItem(entry))
			fItems.push_back(std::move(item));
	}
	std::sort(fItems.begin(), fItems.end(),
		[](const std::unique_ptr<FilePanelItem>& a, const std::unique_ptr<FilePanelItem>& b) {
			return FilePanelItem::Before(a.get(), b.get());
		});
	for (const std::unique_ptr<FilePanelItem>& item : fItems) {
		fList->AddItem(item.get());
		// The second argument adds to the selection instead of replacing it. A name that has gone
		// from the folder simply finds no match.
		if (selected.contains(item->Name()))
			fList->Select(fList->CountItems() - 1, true);
	}
	// Kept where it was, as far as the entries still reach.
	const float data = fList->IsEmpty() ? 0 : fList->ItemFrame(fList->CountItems() - 1).bottom + 1;
	// With 600 pixels of items in a list 200 high the furthest position is 400, so an old one of
	// 450 becomes 400. When the items all fit, it is 0.
	const float furthest = std::max(0.0f, data - (fList->Bounds().Height() + 1));
	fList->ScrollTo(0, keepSelection ? std::min(scrolled, furthest) : 0);
	fReloading = false;
	_RebuildFolderMenu();
	_UpdateButtons();
	_WatchFolder();
}

void FilePanelWindow::_WatchFolder()
{
	node_ref folder;
	const bool shown = !IsHidden() && BNode(fPath.c_str()).GetNodeRef(&folder) == B_OK;
	// An unchanged folder keeps its watch. `folder` is filled in only when `shown` is true, so
	// `shown` must be tested first.
	if (fWatcher.IsTargetLocal() && (!shown || folder != fWatched)) {
		watch_node(&fWatched, B_STOP_WATCHING, fWatcher);
		fWatcher = BMessenger();
	}
	if (!shown || fWatcher.IsTargetLocal())
		return;
	const BMessenger watcher(this);
	// B_WATCH_DIRECTORY reports entries that come and go, B_WATCH_NAME the folder's own move or
	// removal; _FolderChanged() depends on both. fWatcher is set only on success, so after a
	// failure the next call tries again.
	if (watch_node(&folder, B_WATCH_DIRECTORY | B_WATCH_NAME, watcher) == B_OK) {
		fWatched = folder;
		fWatcher = watcher;
	}
}

void FilePanelWindow::_FolderChanged(const BMessage* message)
{
	int32 opcode = 0;
	int64 node = 0;
	message->FindInt32("opcode", &opcode);
	message->FindInt64("node", &node);
	if (node == static_cast<int64>(fWatched.node) &&
		(opcode == B_ENTRY_MOVED || opcode == B_ENTRY_REMOVED)) {
		// The folder itself moved: the panel goes with it; it went: the panel goes up to the
		// nearest folder still there.
		int32 device = 0;
		int64 directory = 0;
		const char* name = nullptr;
		if (opcode == B_ENTRY_MOVED && message->FindInt32("device", &device) == B_OK &&
			message->FindInt64("to directory", &directory) == B_OK &&
			message->FindString("name", &name) == B_OK) {
			// The new parent and the name together give the folder's new place. If the panel
			// cannot go there, it falls back on the old path below.
			const entry_ref moved(device, directory, name);
			BPath path(&moved);
			if (path.InitCheck() == B_OK && SetDirectory(path.Path()) == B_OK)
				return;
		}
		// The old path itself is tried first, then the folders above it.
		SetDirectory(NearestFolder(fPath).c_str());
		return;
	}
	// Copying fifty files in may bring fifty messages; those handled before the queued refresh are
	// covered by it, as it reads the whole folder.
	if (!fRefreshQueued) {
		fRefreshQueued = true;
		PostMessage(kRefreshFolder);
	}
}

std::unique_ptr<FilePanelItem> FilePanelWindow::_MakeItem(const BEntry& entry) const
{
	char name[B_FILE_NAME_LENGTH];
	entry_ref ref;
	struct stat stat;
	// Dot files are hidden, as Linux file managers hide them.
	if (entry.GetName(name) != B_OK || name[0] == '.' || entry.GetRef(&ref) != B_OK ||
		entry.GetStat(&stat) != B_OK)
		return nullptr;
	const bool isLink = S_ISLNK(stat.st_mode);
	entry_ref target = ref;
	struct stat targetStat = stat;
	// A link counts as unresolved until its target has been found and read. A broken one is
	// therefore listed as a file without a size.
	bool resolved = !isLink;
	if (isLink) {
		BEntry followed(&ref, true);
		resolved = followed.InitCheck() == B_OK && followed.Exists() &&
			followed.GetStat(&targetStat) == B_OK && followed.GetRef(&target) == B_OK;
	}
	BNode node(&ref);
	const BString type = MimeTypeOf(node, stat, name);
	// The filter is given the entry itself, so for a link it sees the link's ref, node and stat,
	// not the target's. It is asked about folders too, and one it refuses cannot be entered from
	// the list.
	if (fFilter != nullptr && !fFilter->Filter(&ref, &node, &stat, type.String()))
		return nullptr;

	const auto kind = resolved && S_ISDIR(targetStat.st_mode) ? FilePanelItem::Kind::kFolder
															  : FilePanelItem::Kind::kFile;
	const bool opens = kind == FilePanelItem::Kind::kFolder;
	// No flavors at all means files. _UpdateButtons() and _DefaultPressed() use the same default,
	// and the three must agree.
	const uint32 flavors = fFlavors != 0 ? fFlavors : uint32(B_FILE_NODE);
	bool choosable = false;
	if (fMode == B_SAVE_PANEL) {
		// A save panel goes into folders but never offers them as the file to write.
		choosable = kind == FilePanelItem::Kind::kFile;
	} else if (isLink && (flavors & B_SYMLINK_NODE) != 0) {
		// The link itself is what is chosen.
		choosable = true;
		// Following the link above has put its target here, so the link's own ref is put back.
		target = ref;
	} else if (resolved) {
		// A folder in a panel for files is not choosable, yet `opens` still lets the user go into
		// it.
		choosable = (flavors & (opens ? B_DIRECTORY_NODE : B_FILE_NODE)) != 0;
	}
	// -1 marks an entry that has no size to show.
	const off_t size = kind == FilePanelItem::Kind::kFile && resolved ? targetStat.st_size : -1;
	return std::make_unique<FilePanelItem>(ref, target, kind, isLink, size, opens, choosable);
}

void FilePanelWindow::_RebuildFolderMenu()
{
	// The folder shown first and marked, then each folder above it up to the root.
	fFolderMenu->RemoveItems(0, fFolderMenu->CountItems(), true);
	std::string path = fPath;
	// "/a/b" gives the entries "b", "a" and "/". The loop relies on fPath being absolute, since
	// "/" is what ends it.
	for (;;) {
		BMessage* message = new BMessage(kGoToFolder);
		message->AddString("path", path.c_str());
		const std::string label = path == "/" ? path : LeafOf(path);
		fFolderMenu->AddItem(new BMenuItem(label.c_str(), message));
		if (path == "/")
			break;
		path = ParentOf(path);
	}
	// The loop adds an item before it tests for the root, so there is a first one even there.
	fFolderMenu->ItemAt(0)->SetMarked(true);
}

void FilePanelWindow::_UpdateButtons()
{
	bool enabled = false;
	if (fMode == B_SAVE_PANEL) {
		enabled = fNameControl->Text()[0] != '\0';
	} else {
		const uint32 flavors = fFlavors != 0 ? fFlavors : uint32(B_FILE_NODE);
		// A panel for folders needs no selection: _DefaultPressed() then sends the folder shown.
		enabled = fList->CurrentSelection() >= 0 || (flavors & B_DIRECTORY_NODE) != 0;
	}
	if (fDefaultButton->IsEnabled() != enabled)
		fDefaultButton->SetEnabled(enabled);
}

void FilePanelWindow::_DefaultPressed()
{
	if (fMode == B_SAVE_PANEL) {
		_Save(fNameControl->Text());
		return;
	}
	std::vector<const FilePanelItem*> selected;
	for (int32 i = fList->CurrentSelection(); i >= 0; i = fList->CurrentSelection(i + 1))
		selected.push_back(fList->PanelItemAt(i));
	const uint32 flavors = fFlavors != 0 ? fFlavors : uint32(B_FILE_NODE);
	if (selected.empty()) {
		// Choosing folders, the one shown is chosen when nothing in it is.
		entry_ref here;
		if ((flavors & B_DIRECTORY_NODE) != 0 && get_ref_for_path(fPath.c_str(), &here) == B_OK)
			_ConfirmOpen({here});
		return;
	}
	std::vector<entry_ref> refs;
	// Selected entries that may not be sent are left out without a word: a file and a folder
	// selected in a panel for files send the file.
	for (const FilePanelItem* item : selected) {
		if (item->Choosable())
			refs.push_back(item->Target());
	}
	if (refs.empty()) {
		// Folders are opened only when nothing selected can be sent, and then the first of them.
		const auto folder = std::find_if(selected.begin(), selected.end(),
			[](const FilePanelItem* item) { return item->Opens(); });
		if (folder != selected.end())
			_OpenFolder(*folder);
		// Opening the folder may have freed the items, so the pointers in `selected` must not be
		// used after it.
		return;
	}
	_ConfirmOpen(refs);
}

void FilePanelWindow::_Invoked()
{
	const FilePanelItem* first = fList->PanelItemAt(fList->CurrentSelection());
	if (first == nullptr)
		return;
	// Unlike the default button, a double click or Enter goes into a folder even when folders may
	// be chosen. The first selected item decides.
	if (first->Opens()) {
		_OpenFolder(first);
		return;
	}
	if (fMode == B_SAVE_PANEL) {
		fNameControl->SetText(first->Name());
		_Save(first->Name());
		return;
	}
	std::vector<entry_ref> refs;
	for (int32 i = fList->CurrentSelection(); i >= 0; i = fList->CurrentSelection(i + 1)) {
		if (fList->PanelItemAt(i)->Choosable())
			refs.push_back(fList->PanelItemAt(i)->Target());
	}
	if (!refs.empty())
		_ConfirmOpen(refs);
}

void FilePanelWindow::_OpenFolder(const FilePanelItem* item)
{
	// The path is made before SetDirectory(), whose reload frees `item`. The entry's own ref will
	// do for a link, as FolderPath() follows it.
	BPath path(&item->Ref());
	if (path.InitCheck() == B_OK)
		SetDirectory(path.Path());
}

void FilePanelWindow::_GoUp()
{
	if (fPath == "/")
		return;
	// Taken before fPath changes, so that the folder just left can be selected in its parent. If
	// it is not listed there, as with a dot folder, nothing is selected.
	const std::string left = LeafOf(fPath);
	if (SetDirectory(ParentOf(fPath).c_str()) == B_OK)
		fList->SelectName(left.c_str());
}

void FilePanelWindow::_ConfirmOpen(const std::vector<entry_ref>& refs)
{
	BMessage message = _Model();
	// A "refs" field already in the caller's message would otherwise be sent along with the chosen
	// entries.
	message.RemoveName("refs");
	for (const entry_ref& ref : refs)
		message.AddRef("refs", &ref);
	_Send(&message);
	_Done();
}

void FilePanelWindow::_Save(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return;
	// B_FILE_NAME_LENGTH counts the closing null byte, so a name of that many bytes is already too
	// long.
	if (strchr(name, '/') != nullptr || strcmp(name, ".") == 0 || strcmp(name, "..") == 0 ||
		strlen(name) >= B_FILE_NAME_LENGTH) {
		BString text("A file cannot be called \"");
		text << name << "\": a name holds no \"/\", is not \".\" or \"..\" and has fewer than "
			 << int32(B_FILE_NAME_LENGTH) << " bytes.";
		(new BAlert(
			 "Save", text.String(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT))
			->Go(nullptr);
		return;
	}
	// The root already is a slash, so it is dropped first: "/" and "x" give "/x", not "//x".
	const std::string path = (fPath == "/" ? std::string() : fPath) + "/" + name;
	BEntry existing(path.c_str(), true);
	if (existing.InitCheck() == B_OK && existing.Exists()) {
		// A folder of that name is opened; a file is replaced only when the user agrees.
		if (existing.IsDirectory()) {
			// `name` may point into the text field or into a list item, so it must not be read
			// after this. The field is emptied because its text named the folder now open; if that
			// cannot be opened, the text stays.
			if (SetDirectory(path.c_str()) == B_OK)
				fNameControl->SetText("");
			_UpdateButtons();
			return;
		}
		BString text("The file \"");
		text << name << "\" already exists in this folder. Do you want to replace it?";
		BAlert* alert = new BAlert(
			"Save", text.String(), "Cancel", "Replace", nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
		BMessage* answer = new BMessage(kReplaceAnswered);
		// The name travels with the answer, because Go() with an invoker returns at once and the
		// field may change before the user decides.
		answer->AddString("name", name);
		alert->Go(new BInvoker(answer, this));
		return;
	}
	_SendSave(name);
}

void FilePanelWindow::_SendSave(const char* name)
{
	entry_ref directory;
	// Without a ref for the folder nothing is sent and the panel stays open.
	if (get_ref_for_path(fPath.c_str(), &directory) != B_OK)
		return;
	BMessage message = _Model();
	message.RemoveName("directory");
	message.RemoveName("name");
	message.AddRef("directory", &directory);
	message.AddString("name", name);
	_Send(&message);
	_Done();
}

void FilePanelWindow::_Done()
{
	// The choice has been sent by now, and _Dismiss() sends B_CANCEL after it, so a confirmed
	// panel that hides sends two messages.
	if (fHideWhenDone)
		_Dismiss();
}

void FilePanelWindow::_Dismiss()
{
	// Keeps a second cancel from calling WasHidden() and sending B_CANCEL again.
	if (IsHidden())
		return;
	Hide();
	if (fPanel != nullptr)
		fPanel->WasHidden();
	BMessage message = _Model();
	// Saved before it is overwritten: "old_what" tells the target which request ended,
	// B_REFS_RECEIVED for an open panel without a message of its own.
	const uint32 what = message.what;
	message.what = B_CANCEL;
	message.RemoveName("old_what");
	message.RemoveName("source");
	message.AddInt32("old_what", static_cast<int32>(what));
	message.AddPointer("source", fPanel);
	_Send(&message);
}

BMessage FilePanelWindow::_Model() const
{
	// Returned as a copy, so callers may add and remove fields without changing the message kept
	// for the next choice.
	if (fMessage != nullptr)
		return *fMessage;
	return BMessage(fMode == B_SAVE_PANEL ? B_SAVE_REQUESTED : B_REFS_RECEIVED);
}

void FilePanelWindow::_Send(BMessage* message)
{
	// While the panel exists its SendMessage() hook does the sending; after DetachPanel() the
	// message goes straight to the target.
	if (fPanel != nullptr)
		fPanel->SendMessage(&fTarget, message);
	else
		fTarget.SendMessage(message);
}

// folderwatch: a window that lists a folder and keeps the list up to date as files come, go
// and are renamed, with the free space of the folder's volume below it; its texts go through
// the application's catalog.
#include <Application.h>
#include <Catalog.h>
#include <Directory.h>
#include <Entry.h>
#include <ListView.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <String.h>
#include <StringView.h>
#include <Volume.h>
#include <VolumeRoster.h>
#include <Window.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#undef B_TRANSLATION_CONTEXT
// Lists the visible names of one folder in sorted order and follows changes through node monitor
// messages. The window's constructor reads the folder once, then asks for notices about the folder
// and about volumes; MessageReceived turns each notice into _Add and _Remove calls and refreshes
// the status line. The application object only carries the folder's path until ReadyToRun opens
// the window.
#define B_TRANSLATION_CONTEXT "Folder window"

class FolderWindow : public BWindow {
public:
	FolderWindow(const char* folder)
		:
		BWindow(BRect(100, 100, 459, 459), B_TRANSLATE("Folder"), B_TITLED_WINDOW,
			B_QUIT_ON_WINDOW_CLOSE)
	{
		BMenuBar* menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 19), "menu");
		BMenu* fileMenu = new BMenu(B_TRANSLATE("File"));
		fileMenu->AddItem(
			new BMenuItem(B_TRANSLATE("Quit"), new BMessage(B_QUIT_REQUESTED), 'Q'));
		menuBar->AddItem(fileMenu);
		AddChild(menuBar);

		// BScrollView puts its bar outside the target, so the list leaves that width free, besides
		// 20 pixels for the menu bar and room below for the status line.
		BRect frame(0, 20, Bounds().Width() - B_V_SCROLL_BAR_WIDTH, Bounds().Height() - 22);
		fList = new BListView(frame, "entries", B_SINGLE_SELECTION_LIST, B_FOLLOW_ALL);
		AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL, 0, false, true));
		fStatus = new BStringView(
			BRect(4, Bounds().Height() - 18, Bounds().Width() - 4, Bounds().Height() - 2),
			"status", "", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		AddChild(fStatus);

		// Follows a symbolic link, so the node watched and the volume measured below are those of
		// the folder it points to.
		BEntry entry(folder, true);
		BPath path;
		if (entry.GetPath(&path) == B_OK)
			SetTitle(path.Path());
		BDirectory directory(&entry);
		BEntry child;
		char name[B_FILE_NAME_LENGTH];
		while (directory.GetNextEntry(&child) == B_OK) {
			if (child.GetName(name) == B_OK)
				_Add(name);
		}
		if (entry.GetNodeRef(&fFolder) == B_OK)
			watch_node(&fFolder, B_WATCH_DIRECTORY, this);
		entry.GetVolume(&fVolume);
		// Mount and unmount notices carry the same message code as the folder's own, so they
		// arrive in the same switch.
		fVolumes.StartWatching(BMessenger(this));
		_ShowStatus();
	}

	~FolderWindow()
	{
		stop_watching(this);
	}

	void MessageReceived(BMessage* message)
	{
		// Everything else, such as the quit request from the menu, needs the base class to act on
		// it.
		if (message->what != B_NODE_MONITOR) {
			BWindow::MessageReceived(message);
			return;
		}
		int32 opcode = 0;
		const char* name = NULL;
		message->FindInt32("opcode", &opcode);
		message->FindString("name", &name);
		switch (opcode) {
			case B_ENTRY_CREATED:
				_Add(name);
				break;
			case B_ENTRY_REMOVED:
				_Remove(name);
				break;
			case B_ENTRY_MOVED:
			{
				// A rename within the folder, or a move in or out of it.
				const char* fromName = NULL;
				int64 from = 0;
				int64 to = 0;
				message->FindString("from name", &fromName);
				message->FindInt64("from directory", &from);
				message->FindInt64("to directory", &to);
				// A rename inside the folder matches both tests, so the name is taken out and put
				// back at its new sorted place. A move in or out matches only one.
				if (from == (int64)fFolder.node && fromName != NULL)
					_Remove(fromName);
				if (to == (int64)fFolder.node)
					_Add(name);
				break;
			}
			// The list does not change; only the status line is refreshed.
			case B_DEVICE_MOUNTED:
			case B_DEVICE_UNMOUNTED:
				break;
		}
		_ShowStatus();
	}

private:
	void _Add(const char* name)
	{
		// Names with a leading dot are left out. _Remove simply finds no match for them later.
		if (name == NULL || name[0] == '.')
			return;
		int32 index = 0;
		// Stops at the first name that does not sort before the new one, ignoring case: "beta"
		// goes between "Alpha" and "Gamma" at index 1.
		while (index < fList->CountItems() && strcasecmp(_NameAt(index), name) < 0)
			index++;
		fList->AddItem(new BStringItem(name), index);
	}

	void _Remove(const char* name)
	{
		for (int32 i = 0; name != NULL && i < fList->CountItems(); i++) {
			// Case counts here, unlike in the sorting, as "a" and "A" can be two entries of one
			// folder.
			if (strcmp(_NameAt(i), name) == 0) {
				// RemoveItem hands the item back to the caller, who has to delete it.
				delete fList->RemoveItem(i);
				return;
			}
		}
	}

	const char* _NameAt(int32 index) const
	{
		// The cast holds because _Add puts nothing but BStringItem objects into the list.
		return static_cast<BStringItem*>(fList->ItemAt(index))->Text();
	}

	void _ShowStatus()
	{
		char volumeName[B_FILE_NAME_LENGTH] = "";
		fVolume.GetName(volumeName);
		char text[256];
		// A translation must keep the three conversions in this order and of these types.
		// 5368709120 free bytes show as 5.0; a longer text is cut to fit the buffer.
		snprintf(text, sizeof(text), B_TRANSLATE("%ld entries, %.1f GiB free on %s"),
			(long)fList->CountItems(), fVolume.FreeBytes() / (1024.0 * 1024 * 1024),
			volumeName);
		fStatus->SetText(text);
	}

	BListView* fList;
	BStringView* fStatus;
	node_ref fFolder;
	BVolume fVolume;
	BVolumeRoster fVolumes;
};

class FolderWatchApp : public BApplication {
public:
	FolderWatchApp(const char* folder)
		:
		BApplication("application/x-vnd.example-folderwatch"),
		fFolder(folder)
	{
	}

	void ReadyToRun()
	{
		(new FolderWindow(fFolder))->Show();
	}

private:
	// Not a copy: the string has to last until ReadyToRun has used it. main passes an argument,
	// the HOME value or a literal.
	const char* fFolder;
};

int main(int argc, char** argv)
{
	const char* home = getenv("HOME");
	FolderWatchApp app(argc > 1 ? argv[1] : (home != NULL ? home : "/"));
	app.Run();
	return 0;
}

// Every way an application names a kit header, together in one program.
#include <AppKit.h>
#include <Application.h>
#include <Beep.h>
#include <Be.h>
#include <FilePanel.h>
#include <InterfaceKit.h>
#include <Roster.h>
#include <KernelKit.h>
#include <LocaleKit.h>
#include <StorageKit.h>
#include <SupportKit.h>
#include <app/Application.h>
#include <app/Message.h>
#include <app/Roster.h>
#include <interface/Rect.h>
#include <interface/View.h>
#include <interface/Window.h>
#include <kernel/OS.h>
#include <locale/Catalog.h>
#include <storage/NodeMonitor.h>
#include <storage/VolumeRoster.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/FilePanel.h>
#include <storage/FindDirectory.h>
#include <support/Beep.h>
#include <support/List.h>
#include <support/ObjectList.h>
#include <support/String.h>

// Links one function from each of the other header tests into a single program and turns their
// results into its exit code. Each function returns 0 when its headers sufficed and 1 otherwise,
// so the sum in main is 0 only if they all passed; no failure can cancel another. Main adds a
// check of its own on a few kit calls.
int WindowAlone();
int FileAlone();
int ApplicationAlone();
int MessengerAlone();
int SupportAlone();
int ListViewAlone();
int FilePanelAlone();
int MimeAlone();

int main()
{
	BString text("kit");
	BList list;
	list.AddItem(&text);
	BRect frame(0, 0, 9, 9);
	const thread_id self = find_thread(nullptr);
	// No BApplication is made in main, so be_roster has to be there without one and find no
	// application of this signature running.
	const bool roster =
		be_roster != nullptr && !be_roster->IsRunning("application/x-vnd.saffron-headers");
	return WindowAlone() + FileAlone() + ApplicationAlone() + MessengerAlone() + SupportAlone() +
		ListViewAlone() + FilePanelAlone() + MimeAlone() +
		(list.CountItems() == 1 && frame.Width() == 9 && self > 0 && roster ? 0 : 1);
}

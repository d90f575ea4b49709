// What a panel sends: refs to open, a folder and a name to save under, and B_CANCEL when it goes
// away; the application's own message, the hooks and the hide-when-done rule.
#include <atomic>

#include <gtest/gtest.h>

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <TextControl.h>

#include "FilePanelFixture.h"

namespace {

using Names = std::vector<std::string>;

// A field the message lacks comes back as "(none)", so a failed comparison prints readable text
// and no null pointer ever reaches std::string.
std::string StringOf(const BMessage& message, const char* name)
{
	const char* value = nullptr;
	return message.FindString(name, &value) == B_OK ? value : "(none)";
}

// The codes read with this are stored as int32 while `what` is uint32, which is why callers cast
// the expected constant to int32 before comparing.
int32 Int32Of(const BMessage& message, const char* name)
{
	int32 value = -1;
	message.FindInt32(name, &value);
	return value;
}

// The names of the "refs" of `message`.
Names RefNames(const BMessage& message)
{
	Names names;
	entry_ref ref;
	// Walks the indices until FindRef fails, so the names keep the order of the message and a
	// message without refs gives an empty list.
	for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++)
		names.push_back(ref.name);
	return names;
}

// One confirmed choice must give exactly two messages in this order: the refs first, then a
// B_CANCEL caused by the hiding. The cancel's "old_what" holds the command of the message before
// it, so a target can tell which request the panel was working for.
TEST_F(FilePanelTest, OpenSendsTheSelectedFileThenHidesAndSendsCancel)
{
	MakeFile("letter.txt", "Dear");
	MakeFile("other.txt");
	ShowPanel();
	Click(RowOf("letter.txt"));
	Click(MiddleOf("default"));
	const std::vector<BMessage> received = fTarget->Received();
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].what, uint32(B_REFS_RECEIVED));
	EXPECT_EQ(RefNames(received[0]), (Names{"letter.txt"}));
	entry_ref ref;
	ASSERT_EQ(received[0].FindRef("refs", &ref), B_OK);
	// Equal names could still lie in different folders, so the whole path is compared as well.
	EXPECT_EQ(PathOf(ref), Real("letter.txt"));
	EXPECT_EQ(received[1].what, uint32(B_CANCEL));
	EXPECT_EQ(Int32Of(received[1], "old_what"), int32(B_REFS_RECEIVED));
	EXPECT_FALSE(fPanel->IsShowing());
}

TEST_F(FilePanelTest, DoubleClickOnAFileOpensIt)
{
	MakeFile("song.ogg");
	ShowPanel();
	DoubleClick(RowOf("song.ogg"));
	const std::vector<BMessage> opened = fTarget->Received(B_REFS_RECEIVED);
	ASSERT_EQ(opened.size(), 1u);
	EXPECT_EQ(RefNames(opened[0]), (Names{"song.ogg"}));
}

// Opening is asked for twice, but the first request already hides the panel. The second must be
// dropped, giving one set of refs and one B_CANCEL instead of two of each.
TEST_F(FilePanelTest, ClicksQueuedAfterTheConfirmingDoubleClickChooseNothingMore)
{
	MakeFile("song.ogg");
	ShowPanel();
	// Worked out once before the first click, so the row need not be looked up again when the
	// panel may already be hidden.
	const BPoint row = RowOf("song.ogg");
	// Four clicks in a row: the second and the fourth each ask to open before either is handled.
	for (int32 i = 0; i < 4; i++)
		saffron::Desktop::Click(row, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(fTarget->Received(B_REFS_RECEIVED).size(), 1u);
	EXPECT_EQ(fTarget->Received(B_CANCEL).size(), 1u);
}

TEST_F(FilePanelTest, MultipleSelectionSendsEveryRefInListOrder)
{
	MakeFile("a");
	MakeFile("b");
	MakeFile("c");
	ShowPanel();
	{
		// The lock covers only this block: the window's own thread needs it to handle the B_ENTER
		// pressed below.
		BAutolock lock(PanelWindow());
		EXPECT_EQ(List()->ListType(), B_MULTIPLE_SELECTION_LIST);
		// Selected last to first, with `true` extending the selection. The expected {"a", "c"}
		// therefore proves that refs follow the list and not the order in which they were chosen.
		List()->Select(2);
		List()->Select(0, true);
	}
	Press(B_ENTER);
	const std::vector<BMessage> opened = fTarget->Received(B_REFS_RECEIVED);
	ASSERT_EQ(opened.size(), 1u);
	EXPECT_EQ(RefNames(opened[0]), (Names{"a", "c"}));
}

// The selection grows from {b} to {b, c, d} with the shift click, and the command click adds a
// without dropping the range. Only e is left out.
TEST_F(FilePanelTest, ShiftClickChoosesARangeAndCommandClickOneMore)
{
	for (const char* name : {"a", "b", "c", "d", "e"})
		MakeFile(name);
	ShowPanel();
	Click(RowOf("b"));
	saffron::Desktop::Click(RowOf("d"), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
	saffron::Desktop::Click(RowOf("a"), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY);
	// The two clicks with modifiers went straight to the desktop, so they must be handled before
	// B_ENTER confirms the selection.
	saffron::Desktop::WaitIdle();
	Press(B_ENTER);
	const std::vector<BMessage> opened = fTarget->Received(B_REFS_RECEIVED);
	ASSERT_EQ(opened.size(), 1u);
	EXPECT_EQ(RefNames(opened[0]), (Names{"a", "b", "c", "d"}));
}

TEST_F(FilePanelTest, WithoutMultipleSelectionTheListSelectsOne)
{
	MakeFile("a");
	MakeFile("b");
	// The final `false` turns multiple selection off; the empty folder name and the 0 flavours are
	// there to reach that argument.
	ShowPanel(B_OPEN_PANEL, "", 0, false);
	BAutolock lock(PanelWindow());
	EXPECT_EQ(List()->ListType(), B_SINGLE_SELECTION_LIST);
	List()->Select(0);
	// Asks to extend the selection, which a single selection list cannot do: row 1 takes the place
	// of row 0.
	List()->Select(1, true);
	EXPECT_EQ(List()->CurrentSelection(), 1);
	EXPECT_EQ(List()->CurrentSelection(2), -1);
}

// The application's `what` replaces B_REFS_RECEIVED, its own fields travel along with the added
// refs, and the later cancel reports 'impt' as its "old_what".
TEST_F(FilePanelTest, TheApplicationsMessageCarriesTheRefsAndItsOwnFields)
{
	MakeFile("picture.png");
	BMessage message('impt');
	message.AddString("purpose", "import");
	ShowPanel(B_OPEN_PANEL, "", 0, true, &message);
	DoubleClick(RowOf("picture.png"));
	const std::vector<BMessage> received = fTarget->Received();
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].what, uint32('impt'));
	EXPECT_EQ(StringOf(received[0], "purpose"), "import");
	EXPECT_EQ(RefNames(received[0]), (Names{"picture.png"}));
	EXPECT_EQ(received[1].what, uint32(B_CANCEL));
	EXPECT_EQ(Int32Of(received[1], "old_what"), int32('impt'));
}

// A save panel is used, so "old_what" must be B_SAVE_REQUESTED even though no save was ever sent:
// it comes from the panel's mode, not from an earlier message.
TEST_F(FilePanelTest, EscapeCancelButtonAndCloseBoxEachCancelOnceNamingThePanel)
{
	MakeFile("x");
	enum class Way { kEscape, kButton, kClose };
	for (Way way : {Way::kEscape, Way::kButton, Way::kClose}) {
		SCOPED_TRACE(static_cast<int>(way));
		// The target keeps its messages over all three rounds, so each round checks for exactly
		// one more than it started with.
		const size_t before = fTarget->Received().size();
		BFilePanel* panel = ShowPanel(B_SAVE_PANEL);
		if (way == Way::kEscape)
			Press(B_ESCAPE);
		else if (way == Way::kButton)
			Click(MiddleOf("cancel"));
		else
			PanelWindow()->PostMessage(B_QUIT_REQUESTED);
		// PostMessage returns before the window has handled the request, so the close box case
		// needs this wait before the messages are counted.
		saffron::Desktop::WaitIdle();
		const std::vector<BMessage> received = fTarget->Received();
		ASSERT_EQ(received.size(), before + 1);
		const BMessage& cancel = received.back();
		EXPECT_EQ(cancel.what, uint32(B_CANCEL));
		EXPECT_EQ(Int32Of(cancel, "old_what"), int32(B_SAVE_REQUESTED));
		// An application with several panels can tell by this pointer which of them was cancelled.
		void* source = nullptr;
		EXPECT_EQ(cancel.FindPointer("source", &source), B_OK);
		EXPECT_EQ(source, panel);
		EXPECT_FALSE(panel->IsShowing());
		// The window stays for the next Show.
		ASSERT_NE(panel->Window(), nullptr);
		panel->Show();
		EXPECT_TRUE(panel->IsShowing());
	}
}

// Only a panel dismissed by the user or by a finished choice sends B_CANCEL; a call to Hide() by
// the application stays silent.
TEST_F(FilePanelTest, HidingFromTheApplicationSendsNothing)
{
	ShowPanel();
	fPanel->Hide();
	// Gives a wrongly sent message time to arrive, since without the wait the empty check could
	// pass too early.
	saffron::Desktop::WaitIdle();
	EXPECT_FALSE(fPanel->IsShowing());
	EXPECT_TRUE(fTarget->Received().empty());
}

// The folder and the name travel as two separate fields, "directory" and "name". No file called
// report.txt exists in docs, so no question about replacing comes between B_ENTER and the message.
TEST_F(FilePanelTest, SaveSendsTheFolderAndTheNameTyped)
{
	MakeFolder("docs");
	ShowPanel(B_SAVE_PANEL, "docs");
	// Typed without a click first, so the test also relies on the name field having the keyboard
	// focus when a save panel opens.
	Type("report.txt");
	Press(B_ENTER);
	const std::vector<BMessage> received = fTarget->Received();
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].what, uint32(B_SAVE_REQUESTED));
	entry_ref directory;
	ASSERT_EQ(received[0].FindRef("directory", &directory), B_OK);
	EXPECT_EQ(PathOf(directory), Real("docs"));
	EXPECT_EQ(StringOf(received[0], "name"), "report.txt");
	EXPECT_EQ(received[1].what, uint32(B_CANCEL));
	EXPECT_EQ(Int32Of(received[1], "old_what"), int32(B_SAVE_REQUESTED));
}

TEST_F(FilePanelTest, SaveTextFillsTheNameAndTheSaveButtonWaitsForOne)
{
	ShowPanel(B_SAVE_PANEL);
	auto* save = static_cast<BButton*>(PanelWindow()->FindView("default"));
	{
		// Views belong to the window's thread, so their state is read under its lock; the block
		// ends before SetSaveText is called.
		BAutolock lock(PanelWindow());
		EXPECT_FALSE(save->IsEnabled());
	}
	fPanel->SetSaveText("Untitled");
	{
		// There is no wait between SetSaveText and these checks, so the text and the enabled
		// button must both be in place when the call returns.
		BAutolock lock(PanelWindow());
		EXPECT_TRUE(save->IsEnabled());
		auto* name = static_cast<BTextControl*>(PanelWindow()->FindView("name"));
		EXPECT_STREQ(name->Text(), "Untitled");
	}
	Click(MiddleOf("default"));
	const std::vector<BMessage> saved = fTarget->Received(B_SAVE_REQUESTED);
	ASSERT_EQ(saved.size(), 1u);
	EXPECT_EQ(StringOf(saved[0], "name"), "Untitled");
}

// One click is enough to take over the name; the row does not have to be confirmed.
TEST_F(FilePanelTest, ChoosingAFileInASavePanelOffersItsName)
{
	MakeFile("draft.txt");
	ShowPanel(B_SAVE_PANEL);
	Click(RowOf("draft.txt"));
	BAutolock lock(PanelWindow());
	auto* name = static_cast<BTextControl*>(PanelWindow()->FindView("name"));
	EXPECT_STREQ(name->Text(), "draft.txt");
}

// The alert the panel put up, once it is on the screen.
BAlert* ShownAlert()
{
	// An alert may still be opening or closing after a key press, so pending work is finished
	// before the windows are looked through.
	saffron::Desktop::WaitIdle();
	// Takes the first BAlert among the application's windows. Null means there is none, which
	// callers also use to check that an alert has been dismissed.
	for (int32 i = 0; i < be_app->CountWindows(); i++) {
		if (auto* alert = dynamic_cast<BAlert*>(be_app->WindowAt(i)))
			return alert;
	}
	return nullptr;
}

// The save request is held back while the question is open and is sent only after Replace.
TEST_F(FilePanelTest, SavingOverAFileAsksFirstAndReplacesOnlyWhenTold)
{
	MakeFile("taken.txt", "old");
	ShowPanel(B_SAVE_PANEL);
	fPanel->SetSaveText("taken.txt");
	Press(B_ENTER);
	ASSERT_NE(ShownAlert(), nullptr);
	EXPECT_TRUE(fTarget->Received().empty());
	// Escape presses the alert's Cancel: nothing is sent, the panel stays.
	Press(B_ESCAPE);
	EXPECT_EQ(ShownAlert(), nullptr);
	EXPECT_TRUE(fTarget->Received().empty());
	EXPECT_TRUE(fPanel->IsShowing());

	// The same name asks again: the earlier Cancel is not remembered as an answer.
	Press(B_ENTER);
	ASSERT_NE(ShownAlert(), nullptr);
	// Enter presses the default, Replace.
	Press(B_ENTER);
	const std::vector<BMessage> saved = fTarget->Received(B_SAVE_REQUESTED);
	ASSERT_EQ(saved.size(), 1u);
	EXPECT_EQ(StringOf(saved[0], "name"), "taken.txt");
	// The old contents are still there after Replace, because the panel only sends the request and
	// leaves the writing to the application.
	EXPECT_EQ(saffron::test::ReadText(At("taken.txt")), "old");
}

// An existing folder cannot be replaced by a file, so its name is taken as a place to go: the
// panel enters it, with neither a request nor a cancel sent.
TEST_F(FilePanelTest, SavingUnderAFoldersNameOpensTheFolder)
{
	MakeFolder("music");
	ShowPanel(B_SAVE_PANEL);
	Type("music");
	Press(B_ENTER);
	EXPECT_EQ(PanelFolder(), Real("music"));
	EXPECT_TRUE(fTarget->Received().empty());
}

// "a/b" would reach into another folder, while "." and ".." name the shown folder and its parent.
// The save button can still be pressed for them; the refusal comes afterwards as an alert.
TEST_F(FilePanelTest, ANameThatCannotBeAFileIsRefusedWithAnAlert)
{
	ShowPanel(B_SAVE_PANEL);
	for (const char* name : {"a/b", "..", "."}) {
		SCOPED_TRACE(name);
		fPanel->SetSaveText(name);
		Click(MiddleOf("default"));
		BAlert* alert = ShownAlert();
		ASSERT_NE(alert, nullptr);
		// The alert has to go before the next round, or ShownAlert would find this one and the
		// next name would pass without being refused.
		Press(B_ENTER);
		EXPECT_EQ(ShownAlert(), nullptr);
	}
	EXPECT_TRUE(fTarget->Received().empty());
}

// With B_DIRECTORY_NODE among the flavours a folder is itself a valid choice, so the default
// button sends it instead of entering it.
TEST_F(FilePanelTest, ChoosingFoldersSendsTheSelectedOneOrElseTheFolderShown)
{
	MakeFolder("pick");
	MakeFile("file");
	ShowPanel(B_OPEN_PANEL, "", B_DIRECTORY_NODE);
	// Nothing selected: the folder shown.
	Click(MiddleOf("default"));
	std::vector<BMessage> opened = fTarget->Received(B_REFS_RECEIVED);
	ASSERT_EQ(opened.size(), 1u);
	entry_ref ref;
	ASSERT_EQ(opened[0].FindRef("refs", &ref), B_OK);
	EXPECT_EQ(PathOf(ref), Real());

	// The first choice hid the panel, so it is shown again. The target still holds the first
	// message, hence the expected count of 2 and the look at opened[1].
	fPanel->Show();
	saffron::Desktop::WaitIdle();
	Click(RowOf("pick"));
	Click(MiddleOf("default"));
	opened = fTarget->Received(B_REFS_RECEIVED);
	ASSERT_EQ(opened.size(), 2u);
	EXPECT_EQ(RefNames(opened[1]), (Names{"pick"}));
}

// With the flavours left at their default, the same button enters the selected folder, and as
// nothing was chosen no message goes out.
TEST_F(FilePanelTest, OpenOnAFolderGoesIntoItWhenFoldersAreNotChosen)
{
	MakeFolder("inside");
	ShowPanel();
	Click(RowOf("inside"));
	Click(MiddleOf("default"));
	EXPECT_EQ(PanelFolder(), Real("inside"));
	EXPECT_TRUE(fTarget->Received().empty());
}

TEST_F(FilePanelTest, ALinkIsSentAsItsTargetUnlessLinksAreAmongTheFlavours)
{
	MakeFile("data");
	MakeLink("shortcut", "data");
	// Both values are cast to uint32 so that the braced list has a single element type. With 0 the
	// link gives "data"; with B_SYMLINK_NODE included it gives "shortcut".
	for (uint32 flavors : {uint32(0), uint32(B_FILE_NODE | B_SYMLINK_NODE)}) {
		SCOPED_TRACE(flavors);
		// Counts only the refs messages, since every round also leaves a B_CANCEL with the target.
		const size_t before = fTarget->Received(B_REFS_RECEIVED).size();
		ShowPanel(B_OPEN_PANEL, "", flavors);
		DoubleClick(RowOf("shortcut"));
		const std::vector<BMessage> opened = fTarget->Received(B_REFS_RECEIVED);
		ASSERT_EQ(opened.size(), before + 1);
		EXPECT_EQ(RefNames(opened.back()), (Names{flavors == 0 ? "data" : "shortcut"}));
	}
}

// B_CANCEL after a choice comes from the hiding, so a panel that stays open sends the refs alone.
TEST_F(FilePanelTest, WithoutHideWhenDoneThePanelStaysAndSendsNoCancel)
{
	MakeFile("a");
	ShowPanel();
	fPanel->SetHideWhenDone(false);
	EXPECT_FALSE(fPanel->HidesWhenDone());
	DoubleClick(RowOf("a"));
	EXPECT_TRUE(fPanel->IsShowing());
	EXPECT_EQ(fTarget->Received(B_REFS_RECEIVED).size(), 1u);
	EXPECT_TRUE(fTarget->Received(B_CANCEL).empty());
}

// Sees the hooks, and keeps the messages from the target.
class WatchingPanel : public BFilePanel {
public:
	using BFilePanel::BFilePanel;

	void SelectionChanged() override
	{
		// GetNextSelectedRef continues from where it last stopped, so both the position and the
		// old names are reset to collect the whole selection on every call.
		Rewind();
		selected.clear();
		entry_ref ref;
		while (GetNextSelectedRef(&ref) == B_OK)
			selected.push_back(ref.name);
		changes++;
	}

	void WasHidden() override { hidden++; }

	// The base class is not called, so nothing reaches the target; only the `what` is kept, in the
	// order of sending.
	void SendMessage(const BMessenger* target, BMessage* message) override
	{
		sent.push_back(message->what);
	}

	// The two counters are atomic because the test reads them without the window's lock, whereas
	// `selected` and `sent` are read while holding it.
	std::atomic<int32> changes = 0;
	std::atomic<int32> hidden = 0;
	Names selected;
	std::vector<uint32> sent;
};

TEST_F(FilePanelTest, HooksSeeTheSelectionTheHidingAndEveryMessage)
{
	MakeFile("one");
	MakeFile("two");
	BMessenger target(fTarget);
	const entry_ref directory = RefOf("");
	auto panel = std::make_unique<WatchingPanel>(B_OPEN_PANEL, &target, &directory);
	panel->Show();
	saffron::Desktop::WaitIdle();
	// The fixture takes the panel over before its helpers are used, so that they act on this one.
	// The cast below gets back to the recorded values.
	fPanel = std::move(panel);
	auto* watching = static_cast<WatchingPanel*>(fPanel.get());
	Click(RowOf("two"));
	// Exactly one call for one click also means that showing and filling the list did not count as
	// a selection change.
	EXPECT_EQ(watching->changes, 1);
	{
		BAutolock lock(PanelWindow());
		EXPECT_EQ(watching->selected, (Names{"two"}));
	}
	Press(B_ENTER);
	EXPECT_EQ(watching->hidden, 1);
	BAutolock lock(PanelWindow());
	// B_CANCEL passes through SendMessage just like the refs, so an override sees both.
	EXPECT_EQ(watching->sent, (std::vector<uint32>{B_REFS_RECEIVED, B_CANCEL}));
	EXPECT_TRUE(fTarget->Received().empty());
}

// All of this is changed or read while the panel is on the screen. Cancel stands to the left of
// the default button, which the frame checks rely on.
TEST_F(FilePanelTest, ButtonLabelsTargetAndModeCanBeChanged)
{
	ShowPanel(B_SAVE_PANEL);
	EXPECT_EQ(fPanel->PanelMode(), B_SAVE_PANEL);
	EXPECT_EQ(fPanel->Messenger(), BMessenger(fTarget));
	fPanel->SetButtonLabel(B_DEFAULT_BUTTON, "Export as PNG file");
	fPanel->SetButtonLabel(B_CANCEL_BUTTON, "Never mind");
	BAutolock lock(PanelWindow());
	auto* save = static_cast<BButton*>(PanelWindow()->FindView("default"));
	auto* cancel = static_cast<BButton*>(PanelWindow()->FindView("cancel"));
	EXPECT_STREQ(save->Label(), "Export as PNG file");
	EXPECT_STREQ(cancel->Label(), "Never mind");
	// The row is laid out again: the buttons keep apart and inside the window.
	EXPECT_LT(cancel->Frame().right, save->Frame().left);
	EXPECT_LE(save->Frame().right, PanelWindow()->Bounds().right);
}

TEST_F(FilePanelTest, SetTargetAndSetMessageChangeWhereAndWhatThePanelSends)
{
	MakeFile("a");
	ShowPanel();
	// A BLooper deletes itself in Quit(), so it is created on the heap and never deleted here.
	auto* other = new RecordingLooper;
	other->Run();
	fPanel->SetTarget(BMessenger(other));
	BMessage message('load');
	fPanel->SetMessage(&message);
	DoubleClick(RowOf("a"));
	const std::vector<BMessage> received = other->Received();
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].what, uint32('load'));
	EXPECT_EQ(RefNames(received[0]), (Names{"a"}));
	// The new message also decides the "old_what" of the cancel, and that cancel goes to the new
	// target too.
	EXPECT_EQ(Int32Of(received[1], "old_what"), int32('load'));
	EXPECT_TRUE(fTarget->Received().empty());

	// Without a message the mode's own comes back.
	fPanel->SetMessage(nullptr);
	fPanel->Show();
	saffron::Desktop::WaitIdle();
	DoubleClick(RowOf("a"));
	// The first round sent 'load', so the single B_REFS_RECEIVED can only come from the second.
	EXPECT_EQ(other->Received(B_REFS_RECEIVED).size(), 1u);
	// Quit() must be called with the looper locked; it ends the thread and frees the object, so
	// `other` is not usable afterwards.
	other->Lock();
	other->Quit();
}

TEST_F(FilePanelTest, AModalPanelHasTheModalApplicationFeel)
{
	// The last argument asks for a modal panel. The feel is set on construction, so neither panel
	// has to be shown.
	BFilePanel modal(B_OPEN_PANEL, nullptr, nullptr, 0, true, nullptr, nullptr, true);
	BFilePanel plain;
	EXPECT_EQ(modal.Window()->Feel(), B_MODAL_APP_WINDOW_FEEL);
	EXPECT_EQ(plain.Window()->Feel(), B_NORMAL_WINDOW_FEEL);
}

// An application that passes no arguments gets its choices in its own message loop, and the panel
// stays hidden until Show() is called.
TEST_F(FilePanelTest, ByDefaultThePanelTargetsTheApplication)
{
	BFilePanel panel;
	EXPECT_EQ(panel.Messenger(), be_app_messenger);
	EXPECT_EQ(panel.PanelMode(), B_OPEN_PANEL);
	EXPECT_TRUE(panel.HidesWhenDone());
	EXPECT_FALSE(panel.IsShowing());
}

} // namespace

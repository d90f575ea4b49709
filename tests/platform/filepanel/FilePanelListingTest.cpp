// What a panel lists: folders first, sorted without regard to case, dot files hidden, the filter
// and the node flavours applied; and moving between folders.
#include <cmath>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include <Directory.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <MimeType.h>
#include <Node.h>

#include "FilePanelFixture.h"

namespace {

using Names = std::vector<std::string>;

// What the shared MIME database makes of a file's name, where one is installed.
std::string NameType(const std::string& name)
{
	BMimeType type;
	// A failed guess or a type without a name becomes the generic file type. The tests expect the
	// panel to fall back the same way, so they hold with or without a database.
	if (BMimeType::GuessMimeType(name.c_str(), &type) != B_OK || type.Type() == nullptr)
		return B_FILE_MIME_TYPE;
	return type.Type();
}

TEST_F(FilePanelTest, ListsFoldersFirstThenFilesSortedWithoutCaseAndHidesDotFiles)
{
	// Entries are made out of order, and the dot rule is tried on a folder as well as a file.
	MakeFolder("zeta");
	MakeFolder("Alpha");
	MakeFolder(".config");
	MakeFile("b.txt");
	MakeFile("A.txt");
	MakeFile("c.txt");
	MakeFile(".hidden");
	ShowPanel();
	EXPECT_EQ(Listed(), (Names{"Alpha", "zeta", "A.txt", "b.txt", "c.txt"}));
}

TEST_F(FilePanelTest, NamesDifferingOnlyInCaseKeepAFixedOrder)
{
	// These three are equal when case is ignored, so a second comparison must settle the order;
	// capitals come first, as in ASCII. The scratch folder's file system has to tell case apart,
	// or there would be one file.
	MakeFile("note");
	MakeFile("Note");
	MakeFile("NOTE");
	ShowPanel();
	EXPECT_EQ(Listed(), (Names{"NOTE", "Note", "note"}));
}

// Rejects names ending in ".log" and remembers what it was shown.
class LogFilter : public BRefFilter {
public:
	// Returns true to list the entry. It copies what the tests need during the call, as the node
	// and stat belong to the caller.
	bool Filter(const entry_ref* ref, BNode* node, struct stat* stat, const char* mimeType) override
	{
		const std::string name = ref->name;
		seen.push_back({name, mimeType, node->InitCheck() == B_OK, S_ISDIR(stat->st_mode)});
		// The length check comes first because size() - 4 would wrap round for a shorter name. It
		// also keeps a name that is only ".log".
		return !(name.size() > 4 && name.compare(name.size() - 4, 4, ".log") == 0);
	}

	struct Seen {
		std::string name;
		std::string type;
		bool nodeOpen;
		bool isFolder;
	};
	// Grows with each call and is never cleared, so a second reading of the folder would add its
	// entries again.
	std::vector<Seen> seen;
};

TEST_F(FilePanelTest, FilterDecidesWhatIsListedAndSeesEachEntrysNodeStatAndType)
{
	MakeFolder("logs.log");
	MakeFolder("src");
	MakeFile("build.log");
	MakeFile("main.cpp");
	MakeFile(".secret.log");
	LogFilter filter;
	ShowPanel(B_OPEN_PANEL, "", 0, true, nullptr, &filter);
	// "logs.log" is missing too: the filter decides about folders as well as files.
	EXPECT_EQ(Listed(), (Names{"src", "main.cpp"}));
	// Hidden entries never reach the filter; the others do, with their node and stat.
	std::vector<std::string> seenNames;
	for (const LogFilter::Seen& seen : filter.seen) {
		seenNames.push_back(seen.name);
		EXPECT_TRUE(seen.nodeOpen) << seen.name;
		const bool folder = seen.name == "src" || seen.name == "logs.log";
		EXPECT_EQ(seen.isFolder, folder) << seen.name;
		EXPECT_EQ(seen.type, folder ? B_DIRECTORY_MIME_TYPE : NameType(seen.name)) << seen.name;
	}
	// Sorted because the order in which the panel asks about entries is not part of what is
	// tested; that each name comes exactly once is.
	std::sort(seenNames.begin(), seenNames.end());
	EXPECT_EQ(seenNames, (Names{"build.log", "logs.log", "main.cpp", "src"}));

	// Taking the filter away lists everything again.
	fPanel->SetRefFilter(nullptr);
	EXPECT_EQ(fPanel->RefFilter(), nullptr);
	EXPECT_EQ(Listed(), (Names{"logs.log", "src", "build.log", "main.cpp"}));
}

TEST_F(FilePanelTest, FilterSeesTheTypeTheNameGivesAndTheGenericTypeWhereItGivesNone)
{
	// The two files take different paths: one ending is known to common MIME databases, the other
	// is made up.
	MakeFile("picture.png");
	MakeFile("data.qqzzxv");
	LogFilter filter;
	ShowPanel(B_OPEN_PANEL, "", 0, true, nullptr, &filter);
	ASSERT_EQ(filter.seen.size(), 2u);
	for (const LogFilter::Seen& seen : filter.seen) {
		if (seen.name == "data.qqzzxv") {
			EXPECT_EQ(seen.type, B_FILE_MIME_TYPE);
		} else if (NameType("x.png") != B_FILE_MIME_TYPE) {
			// Checked only if the database knows the ending, which the guess for "x.png" finds
			// out.
			EXPECT_EQ(seen.type, "image/png");
		}
	}
}

TEST_F(FilePanelTest, FilterSeesTheTypeAttributeWhereTheFileHasOne)
{
	// The name has no ending, so the image type can only come from the attribute.
	MakeFile("picture");
	const char type[] = "image/png";
	// The attribute holds the 9 characters of "image/png"; sizeof counts 10 with the terminating
	// null, which is left out.
	if (setxattr(At("picture").c_str(), "user.mime_type", type, sizeof(type) - 1, 0) != 0)
		GTEST_SKIP() << "the scratch folder's file system keeps no extended attributes";
	LogFilter filter;
	ShowPanel(B_OPEN_PANEL, "", 0, true, nullptr, &filter);
	ASSERT_EQ(filter.seen.size(), 1u);
	EXPECT_EQ(filter.seen[0].type, "image/png");
}

// Flavours of 0 grey nothing here, and B_DIRECTORY_NODE alone greys the file. The folder stays
// enabled even for B_FILE_NODE alone, as otherwise the user could not move through it to the files
// inside.
TEST_F(FilePanelTest, EntriesOfAKindNotAmongTheFlavoursAreGreyedButFoldersStillOpen)
{
	MakeFolder("photos");
	MakeFile("letter.txt");
	const struct {
		uint32 flavors;
		bool fileEnabled;
	} kCases[] = {
		{0, true},
		{B_FILE_NODE, true},
		{B_DIRECTORY_NODE, false},
		{B_DIRECTORY_NODE | B_FILE_NODE, true},
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.flavors);
		// Each round replaces the fixture's panel, so no state carries over from the flavours
		// before.
		ShowPanel(B_OPEN_PANEL, "", test.flavors);
		EXPECT_TRUE(IsEnabled("photos"));
		EXPECT_EQ(IsEnabled("letter.txt"), test.fileEnabled);
	}
}

TEST_F(FilePanelTest, DoubleClickOpensAFolderAndCommandUpGoesBackSelectingIt)
{
	MakeFolder("projects");
	MakeFolder("projects/saffron");
	MakeFile("projects/plan.txt");
	MakeFile("readme");
	ShowPanel();
	DoubleClick(RowOf("projects"));
	// The panel names folders with links resolved, so the expected path goes through Real() and
	// not At().
	EXPECT_EQ(PanelFolder(), Real("projects"));
	EXPECT_EQ(Listed(), (Names{"saffron", "plan.txt"}));

	Press(B_UP_ARROW, B_COMMAND_KEY);
	EXPECT_EQ(PanelFolder(), Real());
	EXPECT_EQ(Listed(), (Names{"projects", "readme"}));
	{
		// The window's own thread also uses the list, so it is read under the window's lock. The
		// inner block ends the lock once the selection is read.
		BAutolock lock(PanelWindow());
		EXPECT_EQ(List()->CurrentSelection(), 0);
	}
	// Nothing was sent on the way.
	EXPECT_TRUE(fTarget->Received().empty());
}

TEST_F(FilePanelTest, EnterOpensTheSelectedFolderAndTheArrowsPassOverGreyedEntries)
{
	MakeFolder("inner");
	MakeFile("inner/deep.txt");
	MakeFile("a.txt");
	MakeFile("b.txt");
	ShowPanel(B_OPEN_PANEL, "", B_DIRECTORY_NODE);
	// The files are greyed: Down from the folder finds nothing to select.
	Press(B_DOWN_ARROW);
	// The list is "inner", "a.txt", "b.txt". A second Down would reach row 1 if greyed rows could
	// be selected, but the selection must stay on row 0 alone.
	Press(B_DOWN_ARROW);
	{
		BAutolock lock(PanelWindow());
		EXPECT_EQ(List()->CurrentSelection(), 0);
		EXPECT_EQ(List()->CurrentSelection(1), -1);
	}
	// The lock is released before this key, since the window needs it to handle the key that opens
	// the folder.
	Key("\n");
	EXPECT_EQ(PanelFolder(), Real("inner"));
	EXPECT_EQ(Listed(), (Names{"deep.txt"}));
}

TEST_F(FilePanelTest, TypingTheStartOfANameSelectsIt)
{
	MakeFile("apple");
	MakeFile("banana");
	MakeFile("blue sky");
	MakeFile("blueberry");
	ShowPanel();
	// "blue sky" and "blueberry" share four letters, so the fifth one decides.
	Type("blueb");
	{
		BAutolock lock(PanelWindow());
		EXPECT_EQ(List()->CurrentSelection(), IndexOf("blueberry"));
	}
	// Reading the folder again starts a new name; a space goes on with the name being typed.
	fPanel->Refresh();
	// Without a fresh start the typed name would go on as "bluebblue s" and match nothing.
	Type("blue s");
	BAutolock lock(PanelWindow());
	EXPECT_EQ(List()->CurrentSelection(), IndexOf("blue sky"));
}

TEST_F(FilePanelTest, FolderMenuListsTheFolderAndEachAboveItAndGoesThere)
{
	MakeFolder("one");
	MakeFolder("one/two");
	ShowPanel(B_OPEN_PANEL, "one/two");
	BMenu* menu = nullptr;
	{
		BAutolock lock(PanelWindow());
		auto* field = static_cast<BMenuField*>(PanelWindow()->FindView("folder"));
		menu = field->Menu();
		// At least "two", "one" and "/" must be there; the folders leading to the scratch folder
		// come in between, and their number depends on where it lies.
		ASSERT_GE(menu->CountItems(), 3);
		EXPECT_STREQ(menu->ItemAt(0)->Label(), "two");
		EXPECT_TRUE(menu->ItemAt(0)->IsMarked());
		EXPECT_STREQ(menu->ItemAt(1)->Label(), "one");
		EXPECT_STREQ(menu->ItemAt(menu->CountItems() - 1)->Label(), "/");
	}
	// A click opens the menu; a click on the second item goes up to the parent.
	Click(MiddleOf("folder"));
	// The menu is in a window of its own while it is open, so this pointer is taken after the
	// click and that window, not the panel, is locked to read the item's place.
	BWindow* menuWindow = menu->Window();
	ASSERT_NE(menuWindow, nullptr);
	BPoint parent;
	{
		BAutolock lock(menuWindow);
		// An item's frame is in the menu's coordinates, while clicks are given in screen
		// coordinates.
		const BRect frame = menu->ConvertToScreen(menu->ItemAt(1)->Frame());
		parent = BPoint(
			std::floor((frame.left + frame.right) / 2), std::floor((frame.top + frame.bottom) / 2));
	}
	Click(parent);
	EXPECT_EQ(PanelFolder(), Real("one"));
	BAutolock lock(PanelWindow());
	// The pointer is the one taken before the move, so the panel must refill the same menu rather
	// than make a new one.
	EXPECT_STREQ(menu->ItemAt(0)->Label(), "one");
}

TEST_F(FilePanelTest, SetPanelDirectoryTakesEveryFormAndKeepsTheFolderForOneItCannotShow)
{
	MakeFolder("a");
	MakeFolder("b");
	MakeFolder("c");
	MakeFolder("d");
	MakeFile("file");
	ShowPanel();
	// One call for each overload: path, entry_ref, BEntry and BDirectory. Each goes to a different
	// folder, so a call that did nothing would leave the previous name.
	fPanel->SetPanelDirectory(At("a").c_str());
	EXPECT_EQ(PanelFolder(), Real("a"));
	const entry_ref b = RefOf("b");
	fPanel->SetPanelDirectory(&b);
	EXPECT_EQ(PanelFolder(), Real("b"));
	const BEntry c(At("c").c_str());
	fPanel->SetPanelDirectory(&c);
	EXPECT_EQ(PanelFolder(), Real("c"));
	const BDirectory d(At("d").c_str());
	fPanel->SetPanelDirectory(&d);
	EXPECT_EQ(PanelFolder(), Real("d"));

	fPanel->SetPanelDirectory(At("file").c_str());
	fPanel->SetPanelDirectory(At("missing").c_str());
	// The cast picks the path overload, as a bare nullptr would fit all of the pointer forms.
	// After the file, the missing path and this null, the panel must still show "d".
	fPanel->SetPanelDirectory(static_cast<const char*>(nullptr));
	EXPECT_EQ(PanelFolder(), Real("d"));
}

TEST_F(FilePanelTest, AMissingStartFolderStartsInTheWorkingDirectory)
{
	BMessenger target(fTarget);
	entry_ref missing;
	// Only the name is set, so the reference leads to no existing folder. The panel is built here
	// directly because ShowPanel would pass an existing folder and show the panel.
	missing.set_name("nowhere");
	fPanel = std::make_unique<BFilePanel>(B_OPEN_PANEL, &target, &missing);
	char working[PATH_MAX];
	ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
	char resolved[PATH_MAX];
	// Resolved like the panel's own path, in case the working directory was reached through a
	// link.
	ASSERT_NE(realpath(working, resolved), nullptr);
	EXPECT_EQ(PanelFolder(), resolved);
	EXPECT_FALSE(fPanel->IsShowing());
}

TEST_F(FilePanelTest, RefreshReadsTheFolderAgainKeepingTheSelection)
{
	MakeFile("kept");
	ShowPanel();
	{
		BAutolock lock(PanelWindow());
		List()->Select(0);
	}
	// The panel would also see it through its folder watch, soon after; Refresh reads at once.
	MakeFile("added");
	fPanel->Refresh();
	// "added" sorts first and moves "kept" from row 0 to row 1, so the selection must follow the
	// entry and not the row number.
	EXPECT_EQ(Listed(), (Names{"added", "kept"}));
	// Starts the walk over the selected entries from the first. The second call then finds no
	// more, which shows that "kept" is the only one selected.
	fPanel->Rewind();
	entry_ref ref;
	ASSERT_EQ(fPanel->GetNextSelectedRef(&ref), B_OK);
	EXPECT_STREQ(ref.name, "kept");
	EXPECT_EQ(fPanel->GetNextSelectedRef(&ref), B_ENTRY_NOT_FOUND);
}

TEST_F(FilePanelTest, LinksAreListedAsWhatTheyLeadTo)
{
	MakeFolder("real");
	MakeFile("data", "1234");
	// Link targets are relative, so they resolve inside the scratch folder. "dangling" leads
	// nowhere and is sorted among the files.
	MakeLink("to-real", "real");
	MakeLink("to-data", "data");
	MakeLink("dangling", "nothing-here");
	ShowPanel();
	// A link to a folder counts as a folder; one that leads nowhere cannot be opened.
	EXPECT_EQ(Listed(), (Names{"real", "to-real", "dangling", "data", "to-data"}));
	EXPECT_FALSE(IsEnabled("dangling"));
	DoubleClick(RowOf("to-real"));
	// Opening the link shows the folder's real path, not the link's name.
	EXPECT_EQ(PanelFolder(), Real("real"));
}

} // namespace

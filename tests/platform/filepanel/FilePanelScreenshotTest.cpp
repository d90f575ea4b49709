// An open panel and a save panel on one folder, saved as a screenshot for the documentation.
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "FilePanelFixture.h"

namespace {

// Runs only where a path is given: CTest runs it on a screen that holds both panels.
TEST_F(FilePanelTest, ScreenshotOfAnOpenAndASavePanel)
{
	const char* path = getenv("SAFFRON_FILEPANEL_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_FILEPANEL_SCREENSHOT names no file";
	MakeFolder("Documents");
	for (const char* folder : {"Letters", "Photos", "Recipes"})
		MakeFolder(std::string("Documents/") + folder);
	MakeFile("Documents/budget.ods", std::string(18 * 1024 + 300, 'b'));
	MakeFile("Documents/notes.txt", std::string(812, 'n'));
	MakeFile("Documents/report.pdf", std::string(240 * 1024, 'r'));
	MakeFile("Documents/todo.md", std::string(97, 't'));
	MakeLink("Documents/latest report", "report.pdf");
	MakeFile("Documents/.cache");

	BMessenger target(fTarget);
	const entry_ref documents = RefOf("Documents");
	BFilePanel open(B_OPEN_PANEL, &target, &documents);
	BFilePanel save(B_SAVE_PANEL, &target, &documents);
	open.Window()->MoveTo(10, 10);
	save.Window()->MoveTo(530, 10);
	open.Show();
	save.Show();
	saffron::Desktop::WaitIdle();
	{
		BAutolock lock(open.Window());
		auto* list = static_cast<BListView*>(open.Window()->FindView("entries"));
		for (int32 i = 0; i < list->CountItems(); i++) {
			if (strcmp(static_cast<saffron::FilePanelItem*>(list->ItemAt(i))->Name(),
					"notes.txt") == 0)
				list->Select(i);
		}
	}
	save.SetSaveText("Untitled.txt");
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
}

} // namespace

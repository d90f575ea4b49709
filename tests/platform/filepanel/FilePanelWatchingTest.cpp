// The panel follows its folder through the node monitor: entries that appear, go or are
// renamed, and the folder itself moving or going.
#include "FilePanelFixture.h"

#include <cstdio>
#include <unistd.h>

#include <Node.h>
#include <NodeMonitor.h>

#include "app/NodeMonitorPrivate.h"
#include "platform/nodemonitor/NodeWatcher.h"

using saffron::test::NodeWatcher;

namespace {

// Watches the folder after the panel does, so that once this looper has a change the panel's
// message is already queued (the monitor sends in the order the targets began watching), and
// the desktop going idle means the panel has handled it.
class FilePanelWatchingTest : public FilePanelTest {
protected:
	void TearDown() override
	{
		if (fWatcher != nullptr && fWatcher->Lock())
			fWatcher->Quit();
		FilePanelTest::TearDown();
	}

	void WatchAfterThePanel(const std::string& folder = "")
	{
		fWatcher = new NodeWatcher;
		fWatcher->Run();
		node_ref ref;
		ASSERT_EQ(BNode(At(folder).c_str()).GetNodeRef(&ref), B_OK);
		ASSERT_EQ(watch_node(&ref, B_WATCH_DIRECTORY | B_WATCH_NAME, fWatcher), B_OK);
	}

	void AwaitThePanel(int32 opcode)
	{
		ASSERT_TRUE(fWatcher->TakeOpcode(opcode));
		saffron::Desktop::WaitIdle();
	}

	NodeWatcher* fWatcher = nullptr;
};

} // namespace

TEST_F(FilePanelWatchingTest, EntriesThatAppearGoOrAreRenamedAreListedAtOnce)
{
	MakeFile("kept");
	MakeFile("leaving");
	ShowPanel();
	WatchAfterThePanel();
	{
		BAutolock lock(PanelWindow());
		List()->Select(IndexOf("kept"));
	}

	MakeFile("arrived");
	AwaitThePanel(B_ENTRY_CREATED);
	EXPECT_EQ(Listed(), (std::vector<std::string>{"arrived", "kept", "leaving"}));

	ASSERT_EQ(unlink(At("leaving").c_str()), 0);
	AwaitThePanel(B_ENTRY_REMOVED);
	EXPECT_EQ(Listed(), (std::vector<std::string>{"arrived", "kept"}));

	ASSERT_EQ(rename(At("arrived").c_str(), At("renamed").c_str()), 0);
	AwaitThePanel(B_ENTRY_MOVED);
	EXPECT_EQ(Listed(), (std::vector<std::string>{"kept", "renamed"}));
	// What the user chose stays chosen through the changes.
	BAutolock lock(PanelWindow());
	ASSERT_GE(List()->CurrentSelection(), 0);
	EXPECT_STREQ(ItemAt(List()->CurrentSelection())->Name(), "kept");
}

TEST_F(FilePanelWatchingTest, TheFolderMovedIsFollowedAndTheFolderRemovedLeftForItsParent)
{
	MakeFolder("shown");
	MakeFile("shown/file");
	ShowPanel(B_OPEN_PANEL, "shown");
	WatchAfterThePanel("shown");

	ASSERT_EQ(rename(At("shown").c_str(), At("moved").c_str()), 0);
	AwaitThePanel(B_ENTRY_MOVED);
	EXPECT_EQ(PanelFolder(), Real("moved"));
	EXPECT_EQ(Listed(), std::vector<std::string>{"file"});

	ASSERT_EQ(unlink(At("moved/file").c_str()), 0);
	ASSERT_EQ(rmdir(At("moved").c_str()), 0);
	AwaitThePanel(B_ENTRY_REMOVED);
	AwaitThePanel(B_ENTRY_REMOVED);
	EXPECT_EQ(PanelFolder(), Real());
}

TEST_F(FilePanelWatchingTest, AHiddenPanelWatchesNothing)
{
	ShowPanel();
	EXPECT_EQ(saffron::NodeMonitorService::Default().CountWatchedNodes(), 1);
	fPanel->Hide();
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::NodeMonitorService::Default().CountWatchedNodes(), 0);
	fPanel->Show();
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::NodeMonitorService::Default().CountWatchedNodes(), 1);
	fPanel.reset();
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::NodeMonitorService::Default().CountWatchedNodes(), 0);
}

// A scratch folder to show in a panel, a looper that records what the panel sends, and ways to
// reach the panel's views on the headless desktop.
#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <Autolock.h>
#include <Button.h>
#include <Entry.h>
#include <FilePanel.h>
#include <ListView.h>
#include <Looper.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>
#include <display/Desktop.h>
#include <interface/FilePanelPrivate.h>

#include "common/TempDirectory.h"

// Keeps a copy of every message that reaches it.
class RecordingLooper : public BLooper {
public:
	RecordingLooper() :
		BLooper("recorder")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		std::scoped_lock lock(fMutex);
		fReceived.push_back(*message);
	}

	std::vector<BMessage> Received() const
	{
		std::scoped_lock lock(fMutex);
		return fReceived;
	}

	std::vector<BMessage> Received(uint32 what) const
	{
		std::vector<BMessage> found;
		for (const BMessage& message : Received()) {
			if (message.what == what)
				found.push_back(message);
		}
		return found;
	}

private:
	mutable std::mutex fMutex;
	std::vector<BMessage> fReceived;
};

class FilePanelTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		fTarget = new RecordingLooper;
		fTarget->Run();
	}

	void TearDown() override
	{
		fPanel.reset();
		saffron::Desktop::WaitIdle();
		if (fTarget->Lock())
			fTarget->Quit();
	}

	// `path` below the scratch folder.
	std::string At(const std::string& path) const { return fTemp / path; }

	void MakeFolder(const std::string& path) { ASSERT_EQ(mkdir(At(path).c_str(), 0755), 0); }

	void MakeFile(const std::string& path, const std::string& contents = "")
	{
		std::ofstream(At(path), std::ios::binary) << contents;
	}

	void MakeLink(const std::string& path, const std::string& to)
	{
		ASSERT_EQ(symlink(to.c_str(), At(path).c_str()), 0);
	}

	entry_ref RefOf(const std::string& path) const
	{
		entry_ref ref;
		EXPECT_EQ(get_ref_for_path(At(path).c_str(), &ref), B_OK);
		return ref;
	}

	// The absolute path `ref` leads to, or "" when it leads nowhere.
	static std::string PathOf(const entry_ref& ref)
	{
		BPath path(&ref);
		return path.InitCheck() == B_OK ? path.Path() : std::string();
	}

	// A panel targeting the recorder, shown in the scratch folder (or `folder` below it).
	BFilePanel* ShowPanel(file_panel_mode mode = B_OPEN_PANEL, const std::string& folder = "",
		uint32 flavors = 0, bool multiple = true, BMessage* message = nullptr,
		BRefFilter* filter = nullptr)
	{
		BMessenger target(fTarget);
		const entry_ref directory = RefOf(folder);
		fPanel = std::make_unique<BFilePanel>(
			mode, &target, &directory, flavors, multiple, message, filter);
		fPanel->Show();
		saffron::Desktop::WaitIdle();
		return fPanel.get();
	}

	saffron::FilePanelWindow* PanelWindow() const
	{
		return static_cast<saffron::FilePanelWindow*>(fPanel->Window());
	}

	BListView* List() const { return static_cast<BListView*>(PanelWindow()->FindView("entries")); }

	// Only the item's inline accessors are used, so the kit's internals need not be exported.
	saffron::FilePanelItem* ItemAt(int32 index) const
	{
		return static_cast<saffron::FilePanelItem*>(List()->ItemAt(index));
	}

	// The index of the entry called `name`, or -1.
	int32 IndexOf(const std::string& name) const
	{
		for (int32 i = 0; i < List()->CountItems(); i++) {
			if (name == ItemAt(i)->Name())
				return i;
		}
		return -1;
	}

	// The names listed, in order.
	std::vector<std::string> Listed() const
	{
		BAutolock lock(PanelWindow());
		std::vector<std::string> names;
		for (int32 i = 0; i < List()->CountItems(); i++)
			names.push_back(ItemAt(i)->Name());
		return names;
	}

	// Whether the entry called `name` is listed enabled (it can be opened or chosen).
	bool IsEnabled(const std::string& name) const
	{
		BAutolock lock(PanelWindow());
		const int32 index = IndexOf(name);
		EXPECT_GE(index, 0) << name << " is not listed";
		return index >= 0 && List()->ItemAt(index)->IsEnabled();
	}

	// The middle of the row of `name`, on the screen.
	BPoint RowOf(const std::string& name) const
	{
		BAutolock lock(PanelWindow());
		const int32 index = IndexOf(name);
		EXPECT_GE(index, 0) << name << " is not listed";
		const BRect frame = List()->ItemFrame(index);
		return List()->ConvertToScreen(BPoint(frame.left + 40, (frame.top + frame.bottom) / 2));
	}

	BPoint MiddleOf(const char* viewName) const
	{
		BAutolock lock(PanelWindow());
		BView* view = PanelWindow()->FindView(viewName);
		EXPECT_NE(view, nullptr) << viewName;
		if (view == nullptr)
			return BPoint();
		const BRect bounds = view->Bounds();
		return view->ConvertToScreen(
			BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
	}

	// The folder the panel shows.
	std::string PanelFolder() const
	{
		entry_ref ref;
		fPanel->GetPanelDirectory(&ref);
		return PathOf(ref);
	}

	// The scratch folder (or `path` below it) with links resolved, as the panel names it.
	std::string Real(const std::string& path = "") const
	{
		char resolved[PATH_MAX];
		return realpath(At(path).c_str(), resolved) != nullptr ? resolved : std::string();
	}

	static void Click(BPoint where)
	{
		saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
		saffron::Desktop::WaitIdle();
	}

	static void DoubleClick(BPoint where)
	{
		saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
		saffron::Desktop::Click(where, B_PRIMARY_MOUSE_BUTTON);
		saffron::Desktop::WaitIdle();
	}

	static void Key(const char* bytes, uint32 modifiers = 0)
	{
		saffron::Desktop::Key(bytes, modifiers);
		saffron::Desktop::WaitIdle();
	}

	// One key byte: B_UP_ARROW, B_ESCAPE ...
	static void Press(char key, uint32 modifiers = 0)
	{
		const char bytes[2] = {key, '\0'};
		Key(bytes, modifiers);
	}

	static void Type(const char* text)
	{
		saffron::Desktop::Type(text);
		saffron::Desktop::WaitIdle();
	}

	saffron::test::TempDirectory fTemp;
	RecordingLooper* fTarget = nullptr;
	std::unique_ptr<BFilePanel> fPanel;
};

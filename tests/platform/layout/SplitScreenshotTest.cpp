// A mail-like window built with split views and a grid of labelled controls, as the layout page
// shows it: where its parts land, a splitter dragged, and the picture of it.
#include <gtest/gtest.h>

#include <LayoutBuilder.h>
#include <ListView.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <ScrollView.h>
#include <SplitView.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>
#include <display/Desktop.h>

#include "common/ScreenPicture.h"

namespace {

constexpr BPoint kCorner(40, 40);

class MailWindow : public BWindow {
public:
	MailWindow() :
		BWindow(BRect(kCorner, kCorner + BPoint(439, 259)), "Mail", B_NO_BORDER_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_AUTO_UPDATE_SIZE_LIMITS)
	{
		folders = new BListView("folders");
		for (const char* name : {"Inbox", "Drafts", "Sent", "Archive", "Trash"})
			folders->AddItem(new BStringItem(name));
		folders->Select(0);
		to = new BTextControl("to", "To:", "ada@example.org", nullptr);
		subject = new BTextControl("subject", "Subject:", "Engines", nullptr);
		auto* priorities = new BPopUpMenu("Priority");
		for (const char* name : {"Low", "Normal", "High"})
			priorities->AddItem(new BMenuItem(name, nullptr));
		priorities->ItemAt(1)->SetMarked(true);
		priority = new BMenuField("priority", "Priority:", priorities);
		body = new BTextView("body");
		body->SetText("The engine weaves algebraic patterns\nas the loom weaves flowers.");

		// clang-format off
		BLayoutBuilder::Group<>(this, B_VERTICAL, 0)
			.AddSplit(B_HORIZONTAL, B_USE_SMALL_SPACING)
				.GetSplitView(&outer)
				.SetInsets(B_USE_SMALL_SPACING)
				.Add(new BScrollView("folders scroll", folders, 0, false, true), 1)
				.AddSplit(B_VERTICAL, B_USE_SMALL_SPACING, 3)
					.GetSplitView(&inner)
					.AddGrid(B_USE_SMALL_SPACING, B_USE_SMALL_SPACING, 0)
						.AddTextControl(to, 0, 0)
						.AddTextControl(subject, 0, 1)
						.AddMenuField(priority, 0, 2)
					.End()
					.Add(new BScrollView("body scroll", body, 0, false, true), 1)
					.SetCollapsible(0, false)
				.End()
			.End();
		// clang-format on
	}

	// A list view leaves its items to whoever made them.
	~MailWindow() override
	{
		for (int32 i = folders->CountItems() - 1; i >= 0; i--)
			delete folders->RemoveItem(i);
	}

	BSplitView* outer = nullptr;
	BSplitView* inner = nullptr;
	BListView* folders = nullptr;
	BTextControl* to = nullptr;
	BTextControl* subject = nullptr;
	BMenuField* priority = nullptr;
	BTextView* body = nullptr;
};

class SplitScreenshotTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new MailWindow();
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	MailWindow* fWindow = nullptr;
};

} // namespace

TEST_F(SplitScreenshotTest, PartsShareTheWindowAndADragMovesThem)
{
	ASSERT_TRUE(fWindow->Lock());
	const BRect bounds = fWindow->Bounds();
	EXPECT_EQ(fWindow->outer->Frame(), bounds);
	BView* folders = fWindow->folders->Parent();
	// The folder list has weight 1, the right side 3: the right side took most of the room.
	EXPECT_GT(fWindow->inner->Frame().Width(), 2 * folders->Frame().Width());
	EXPECT_LT(folders->Frame().right, fWindow->inner->Frame().left);
	// The fields line up, and the grid keeps its height while the body takes the rest.
	EXPECT_EQ(fWindow->to->Frame().left + fWindow->to->Divider(),
		fWindow->subject->Frame().left + fWindow->subject->Divider());
	EXPECT_EQ(fWindow->priority->Frame().left + fWindow->priority->Divider(),
		fWindow->to->Frame().left + fWindow->to->Divider());
	const BRect body = fWindow->body->Parent()->Frame();
	EXPECT_GT(body.Height(), fWindow->priority->Frame().Height() * 3);
	const float splitter = folders->Frame().right + 4;
	const float before = folders->Frame().Width();
	fWindow->Unlock();

	// Drag the outer splitter 40 pixels right.
	const BPoint from = kCorner + BPoint(splitter, 100);
	ASSERT_EQ(saffron::Desktop::MovePointer(from), B_OK);
	ASSERT_EQ(saffron::Desktop::Press(from, B_PRIMARY_MOUSE_BUTTON), B_OK);
	ASSERT_EQ(saffron::Desktop::MovePointer(from + BPoint(40, 0)), B_OK);
	ASSERT_EQ(saffron::Desktop::Release(from + BPoint(40, 0), B_PRIMARY_MOUSE_BUTTON), B_OK);
	saffron::Desktop::WaitIdle();
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(folders->Frame().Width(), before + 40);
	EXPECT_LT(folders->Frame().right, fWindow->inner->Frame().left);
	fWindow->Unlock();

	// The picture a reader looks at: split.png in the build tree.
	saffron::Desktop::MovePointer(BPoint(1000, 700));
	EXPECT_EQ(saffron::test::SaveScreenPicture(fWindow->Frame(), "split.png"), B_OK);
}

// A scroll view whose target or bars the application takes out: nothing keeps pointing at them.
#include <memory>

#include <gtest/gtest.h>

#include <Autolock.h>
#include <ListItem.h>
#include <ListView.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

class ScrollViewTargetTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(100, 100, 399, 299), "target", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fList = new BListView(BRect(10, 10, 109, 109), "list");
		for (int32 i = 0; i < 20; i++)
			fList->AddItem(new BStringItem("item"));
		fScrollView = new BScrollView("scroll", fList, B_FOLLOW_NONE, 0, true, true);
		fWindow->AddChild(fScrollView);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	// The list and its items are the test's: taken out of the window, then deleted.
	void TearDown() override
	{
		if (fWindow->Lock()) {
			if (fList != nullptr)
				fList->RemoveSelf();
			fWindow->Quit();
		}
		if (fList != nullptr) {
			for (int32 i = fList->CountItems() - 1; i >= 0; i--)
				delete fList->RemoveItem(i);
		}
		delete fList;
	}

	BWindow* fWindow = nullptr;
	BListView* fList = nullptr;
	BScrollView* fScrollView = nullptr;
};

TEST_F(ScrollViewTargetTest, TargetTakenOutLeavesNoScrollViewOrBarPointingAtIt)
{
	BAutolock lock(fWindow);
	BScrollBar* vertical = fScrollView->ScrollBar(B_VERTICAL);
	BScrollBar* horizontal = fScrollView->ScrollBar(B_HORIZONTAL);
	ASSERT_TRUE(fScrollView->RemoveChild(fList));
	EXPECT_EQ(fScrollView->Target(), nullptr);
	EXPECT_EQ(vertical->Target(), nullptr);
	EXPECT_EQ(horizontal->Target(), nullptr);
	EXPECT_EQ(fList->ScrollBar(B_VERTICAL), nullptr);
}

TEST_F(ScrollViewTargetTest, ScrollViewLaysOutAndScrollsAfterItsTargetIsDeleted)
{
	BAutolock lock(fWindow);
	BScrollBar* vertical = fScrollView->ScrollBar(B_VERTICAL);
	fList->RemoveSelf();
	for (int32 i = fList->CountItems() - 1; i >= 0; i--)
		delete fList->RemoveItem(i);
	delete fList;
	fList = nullptr;
	// Laying out moves the target, and the bar scrolls it: neither may reach the deleted view.
	fScrollView->SetBorder(B_PLAIN_BORDER);
	vertical->SetValue(10);
	EXPECT_EQ(fScrollView->Target(), nullptr);
	EXPECT_EQ(vertical->Value(), 10);
}

TEST_F(ScrollViewTargetTest, ListOutlivesTheScrollViewItWasTakenFrom)
{
	BAutolock lock(fWindow);
	fScrollView->RemoveChild(fList);
	fScrollView->RemoveSelf();
	delete fScrollView;
	fWindow->AddChild(fList);
	// The list shows its focus on its scroll view's border, which is gone.
	fList->MakeFocus(true);
	fList->MakeFocus(false);
	EXPECT_EQ(fList->ScrollBar(B_VERTICAL), nullptr);
}

TEST_F(ScrollViewTargetTest, BarTakenOutIsNoLongerTheScrollViews)
{
	BAutolock lock(fWindow);
	BScrollBar* vertical = fScrollView->ScrollBar(B_VERTICAL);
	ASSERT_TRUE(fScrollView->RemoveChild(vertical));
	delete vertical;
	EXPECT_EQ(fScrollView->ScrollBar(B_VERTICAL), nullptr);
	EXPECT_NE(fScrollView->ScrollBar(B_HORIZONTAL), nullptr);
	// The list sizes its bar from its items: it has none now.
	fList->AddItem(new BStringItem("one more"));
	EXPECT_EQ(fList->ScrollBar(B_VERTICAL), nullptr);
	fScrollView->Invalidate();
	fWindow->UpdateIfNeeded();
}

} // namespace

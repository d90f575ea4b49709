// Drag and drop: a message dragged from a view is dropped on the view under the pointer, in the
// same window or another, with its drop point and offset.
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

using saffron::Desktop;

// What a view heard: the messages dropped on it and whether moves came with a drag.
struct Heard {
	std::mutex lock;
	std::vector<BMessage> dropped;
	int32 dragMoves = 0;
	// The transit of each move that came with the drag.
	std::vector<uint32> transits;
};

// Starts a drag of a B_SIMPLE_DATA message when pressed; records what reaches it.
class DragView : public BView {
public:
	DragView(BRect frame, const char* name, Heard& heard, bool withBitmap = false) :
		BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW),
		fHeard(heard),
		fWithBitmap(withBitmap)
	{
	}

	void MouseDown(BPoint where) override
	{
		BMessage message(B_SIMPLE_DATA);
		message.AddString("text", Name());
		if (fWithBitmap)
			DragMessage(&message, new BBitmap(BRect(0, 0, 9, 9), B_RGBA32), BPoint(4, 5));
		else
			DragMessage(&message, BRect(where.x - 3, where.y - 2, where.x + 10, where.y + 10));
	}

	void MouseMoved(BPoint, uint32 transit, const BMessage* dragMessage) override
	{
		if (dragMessage != nullptr && dragMessage->what == B_SIMPLE_DATA) {
			std::scoped_lock guard(fHeard.lock);
			fHeard.dragMoves++;
			fHeard.transits.push_back(transit);
		}
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->WasDropped()) {
			std::scoped_lock guard(fHeard.lock);
			fHeard.dropped.push_back(*message);
			return;
		}
		BView::MessageReceived(message);
	}

private:
	Heard& fHeard;
	bool fWithBitmap;
};

class DragDropTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFirst = new BWindow(
			BRect(50, 50, 249, 149), "first", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fFirst->AddChild(new DragView(BRect(0, 0, 99, 99), "source", fSource));
		fFirst->AddChild(new DragView(BRect(100, 0, 199, 99), "neighbour", fNeighbour));
		fSecond = new BWindow(
			BRect(300, 50, 399, 149), "second", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fSecond->AddChild(new DragView(BRect(0, 0, 99, 99), "target", fTarget, true));
		fFirst->Show();
		fSecond->Show();
		Desktop::WaitIdle();
	}

	void TearDown() override
	{
		for (BWindow* window : {fFirst, fSecond}) {
			if (window->Lock())
				window->Quit();
		}
	}

	void Drag(BPoint from, BPoint to)
	{
		Desktop::Press(from, B_PRIMARY_MOUSE_BUTTON);
		Desktop::MovePointer(BPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
		Desktop::MovePointer(to);
		Desktop::Release(to, B_PRIMARY_MOUSE_BUTTON);
		Desktop::WaitIdle();
	}

	BWindow* fFirst = nullptr;
	BWindow* fSecond = nullptr;
	Heard fSource;
	Heard fNeighbour;
	Heard fTarget;
};

} // namespace

TEST_F(DragDropTest, MessageDroppedOnAnotherWindowReachesTheViewThere)
{
	Drag(BPoint(70, 80), BPoint(340, 90));
	std::scoped_lock guard(fTarget.lock);
	ASSERT_EQ(fTarget.dropped.size(), 1u);
	const BMessage& dropped = fTarget.dropped[0];
	EXPECT_EQ(dropped.what, uint32(B_SIMPLE_DATA));
	const char* text = nullptr;
	EXPECT_EQ(dropped.FindString("text", &text), B_OK);
	EXPECT_STREQ(text, "source");
	EXPECT_TRUE(dropped.WasDropped());
	EXPECT_FALSE(dropped.IsSourceRemote());
	BPoint offset;
	EXPECT_EQ(dropped.DropPoint(&offset), BPoint(340, 90));
	// Where the pointer was inside the dragged rectangle when the drag began.
	EXPECT_EQ(offset, BPoint(3, 2));
	std::scoped_lock sourceGuard(fSource.lock);
	EXPECT_TRUE(fSource.dropped.empty());
}

TEST_F(DragDropTest, MessageDroppedInTheSameWindowReachesTheViewUnderThePointer)
{
	Drag(BPoint(70, 110), BPoint(230, 120));
	{
		std::scoped_lock guard(fNeighbour.lock);
		ASSERT_EQ(fNeighbour.dropped.size(), 1u);
		EXPECT_EQ(fNeighbour.dropped[0].DropPoint(), BPoint(230, 120));
		// The pointer carried the message over the neighbour on its way.
		EXPECT_GT(fNeighbour.dragMoves, 0);
	}
	std::scoped_lock guard(fTarget.lock);
	EXPECT_TRUE(fTarget.dropped.empty());
}

TEST_F(DragDropTest, BitmapDragGivesItsOffsetAndOnlyOneDropFollows)
{
	Drag(BPoint(320, 60), BPoint(70, 70));
	{
		std::scoped_lock guard(fSource.lock);
		ASSERT_EQ(fSource.dropped.size(), 1u);
		BPoint offset;
		fSource.dropped[0].DropPoint(&offset);
		EXPECT_EQ(offset, BPoint(4, 5));
		const char* text = nullptr;
		EXPECT_EQ(fSource.dropped[0].FindString("text", &text), B_OK);
		EXPECT_STREQ(text, "target");
	}
	// A plain click later starts a new drag and drops it where it is released; the old one is
	// gone.
	Desktop::Click(BPoint(350, 60), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	std::scoped_lock guard(fSource.lock);
	EXPECT_EQ(fSource.dropped.size(), 1u);
}

TEST_F(DragDropTest, DragWithoutAButtonHeldDoesNothing)
{
	{
		BAutolock lock(fFirst);
		BMessage message(B_SIMPLE_DATA);
		fFirst->ChildAt(0)->DragMessage(&message, BRect(0, 0, 9, 9));
	}
	BMessage plain(B_SIMPLE_DATA);
	EXPECT_FALSE(plain.WasDropped());
	EXPECT_EQ(plain.DropPoint(), BPoint(0, 0));
	// No drag goes with the pointer.
	Desktop::MovePointer(BPoint(170, 60));
	Desktop::MovePointer(BPoint(180, 70));
	Desktop::WaitIdle();
	std::scoped_lock guard(fNeighbour.lock);
	EXPECT_EQ(fNeighbour.dragMoves, 0);
}

TEST_F(DragDropTest, ViewsOfAnotherWindowSeeTheDragPassOverThem)
{
	Desktop::Press(BPoint(70, 80), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(BPoint(80, 80));
	Desktop::WaitIdle();
	for (float x : {320.0f, 330.0f, 340.0f})
		Desktop::MovePointer(BPoint(x, 90));
	Desktop::WaitIdle();
	{
		std::scoped_lock guard(fTarget.lock);
		EXPECT_EQ(
			fTarget.transits, (std::vector<uint32>{B_ENTERED_VIEW, B_INSIDE_VIEW, B_INSIDE_VIEW}));
	}
	// Back over the first window: the target hears the drag leave, the source sees it again.
	Desktop::MovePointer(BPoint(90, 90));
	Desktop::WaitIdle();
	{
		std::scoped_lock guard(fTarget.lock);
		ASSERT_EQ(fTarget.transits.size(), 4u);
		EXPECT_EQ(fTarget.transits.back(), uint32(B_EXITED_VIEW));
	}
	{
		std::scoped_lock guard(fSource.lock);
		ASSERT_GE(fSource.transits.size(), 3u);
		// Left for the other window, then entered again.
		EXPECT_EQ(fSource.transits[fSource.transits.size() - 2], uint32(B_EXITED_VIEW));
		EXPECT_EQ(fSource.transits.back(), uint32(B_ENTERED_VIEW));
	}
	Desktop::Release(BPoint(90, 90), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	std::scoped_lock guard(fSource.lock);
	EXPECT_EQ(fSource.dropped.size(), 1u);
}

// View hierarchy and geometry: children, conversions, resizing modes and the frame hooks.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <View.h>

namespace {

// Records the frame hooks it receives.
class FrameWatcher : public BView {
public:
	FrameWatcher(BRect frame, uint32 mode) :
		BView(frame, "watcher", mode, 0)
	{
	}

	// Appending, rather than keeping just the last value, lets a test also check how often the
	// hook ran.
	void FrameMoved(BPoint where) override { moves.push_back(where); }
	void FrameResized(float width, float height) override
	{
		// A BPoint serves as a plain pair here: x holds the width and y the height.
		sizes.push_back(BPoint(width, height));
	}

	std::vector<BPoint> moves;
	std::vector<BPoint> sizes;
};

} // namespace

TEST(ViewGeometryTest, FrameIsInTheParentAndBoundsStartAtZero)
{
	BView view(BRect(10, 20, 59, 39), "v", B_FOLLOW_NONE, 0);
	EXPECT_EQ(view.Frame(), BRect(10, 20, 59, 39));
	// Edges are inclusive, so width is the difference between them: 59 - 10 = 49, although the
	// view covers 50 pixel columns.
	EXPECT_EQ(view.Bounds(), BRect(0, 0, 49, 19));
	// Moving shifts both corners and keeps the size: 10 + 5 and 59 + 5 across, 20 - 5 and 39 - 5
	// down.
	view.MoveBy(5, -5);
	EXPECT_EQ(view.Frame(), BRect(15, 15, 64, 34));
	view.MoveTo(0, 0);
	// The arguments are edge differences, not pixel counts, so (9, 4) puts the right edge at 9 and
	// the bottom edge at 4.
	view.ResizeTo(9, 4);
	EXPECT_EQ(view.Frame(), BRect(0, 0, 9, 4));
	view.ResizeBy(1, 1);
	EXPECT_EQ(view.Bounds(), BRect(0, 0, 10, 5));
}

TEST(ViewGeometryTest, ChildrenKeepTheirOrderAndSiblings)
{
	// The parent lives on the stack, but its children are allocated with new because the parent
	// deletes those still attached to it.
	BView parent(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
	BView* a = new BView(BRect(0, 0, 9, 9), "a", B_FOLLOW_NONE, 0);
	BView* b = new BView(BRect(10, 0, 19, 9), "b", B_FOLLOW_NONE, 0);
	BView* c = new BView(BRect(20, 0, 29, 9), "c", B_FOLLOW_NONE, 0);
	parent.AddChild(a);
	parent.AddChild(c);
	// The second argument names the sibling to insert before, so b lands between a and c although
	// it was added last.
	parent.AddChild(b, c);
	ASSERT_EQ(parent.CountChildren(), 3);
	EXPECT_EQ(parent.ChildAt(0), a);
	EXPECT_EQ(parent.ChildAt(1), b);
	EXPECT_EQ(parent.ChildAt(2), c);
	// Indexes past either end give null, so callers can loop until ChildAt returns null.
	EXPECT_EQ(parent.ChildAt(3), nullptr);
	EXPECT_EQ(parent.ChildAt(-1), nullptr);
	EXPECT_EQ(a->NextSibling(), b);
	EXPECT_EQ(c->PreviousSibling(), b);
	EXPECT_EQ(a->PreviousSibling(), nullptr);
	EXPECT_EQ(b->Parent(), &parent);
	EXPECT_EQ(parent.FindView("c"), c);
	EXPECT_EQ(parent.FindView("nothing"), nullptr);
	EXPECT_EQ(parent.FindView(nullptr), nullptr);

	// Removing a view passes ownership back to the caller, hence the delete at the end of the
	// test.
	EXPECT_TRUE(b->RemoveSelf());
	EXPECT_EQ(b->Parent(), nullptr);
	// The view is no longer a child of this parent, so a second removal reports failure and leaves
	// the count at 2.
	EXPECT_FALSE(parent.RemoveChild(b));
	EXPECT_EQ(parent.CountChildren(), 2);
	delete b;
}

TEST(ViewGeometryTest, ConversionsWalkThroughEveryParent)
{
	BView root(BRect(0, 0, 199, 199), "root", B_FOLLOW_NONE, 0);
	BView* middle = new BView(BRect(10, 20, 109, 119), "middle", B_FOLLOW_NONE, 0);
	BView* leaf = new BView(BRect(5, 6, 24, 25), "leaf", B_FOLLOW_NONE, 0);
	root.AddChild(middle);
	middle->AddChild(leaf);
	// Converting to the parent adds the leaf's origin (5, 6), so (1, 1) becomes (6, 7); the
	// reverse call subtracts it.
	EXPECT_EQ(leaf->ConvertToParent(BPoint(1, 1)), BPoint(6, 7));
	EXPECT_EQ(leaf->ConvertFromParent(BPoint(6, 7)), BPoint(1, 1));
	EXPECT_EQ(leaf->ConvertToParent(BRect(0, 0, 1, 1)), BRect(5, 6, 6, 7));
	EXPECT_EQ(middle->ConvertFromParent(BRect(10, 20, 11, 21)), BRect(0, 0, 1, 1));
	// Without a window the screen is the top of the tree.
	EXPECT_EQ(leaf->ConvertToScreen(BPoint(0, 0)), BPoint(15, 26));
	// The offsets of leaf and middle add up to (5 + 10, 6 + 20) = (15, 26), and converting back
	// removes both.
	EXPECT_EQ(leaf->ConvertFromScreen(BPoint(15, 26)), BPoint(0, 0));
	BPoint point(1, 2);
	// The pointer form changes the point in place: (1 + 15, 2 + 26) = (16, 28).
	leaf->ConvertToScreen(&point);
	EXPECT_EQ(point, BPoint(16, 28));
}

TEST(ViewGeometryTest, DeletingAViewDeletesItsChildren)
{
	// Each destructor adds one to a counter owned by the test, so the counter has to outlive the
	// tree.
	struct Counted : BView {
		Counted(int* deaths) :
			BView(BRect(0, 0, 1, 1), "c", B_FOLLOW_NONE, 0),
			deaths(deaths)
		{
		}
		~Counted() override { (*deaths)++; }
		int* deaths;
	};
	int deaths = 0;
	auto root = std::make_unique<BView>(BRect(0, 0, 9, 9), "root", B_FOLLOW_NONE, 0);
	Counted* child = new Counted(&deaths);
	child->AddChild(new Counted(&deaths));
	root->AddChild(child);
	root->AddChild(new Counted(&deaths));
	// Destroying the root here, before the check, must reach the child, its own child and the
	// second child: three deaths.
	root.reset();
	EXPECT_EQ(deaths, 3);
}

TEST(ViewGeometryTest, HiddenFollowsTheAncestors)
{
	BView root(BRect(0, 0, 9, 9), "root", B_FOLLOW_NONE, 0);
	BView* child = new BView(BRect(0, 0, 4, 4), "child", B_FOLLOW_NONE, 0);
	root.AddChild(child);
	EXPECT_FALSE(child->IsHidden());
	root.Hide();
	EXPECT_TRUE(child->IsHidden());
	// The root is shown again first, so that the next check depends on the child's own Hide alone.
	root.Show();
	child->Hide();
	EXPECT_TRUE(child->IsHidden());
	EXPECT_FALSE(root.IsHidden());
}

// The mode is a plain uint32 so that raw values can be tested beside the named constants.
struct ResizingCase {
	uint32 mode;
	BRect expected;
};

class ResizingModeTest : public ::testing::TestWithParam<ResizingCase> {};

// A 100 x 80 parent grows by 40 across and 20 down; its child starts at (10, 10, 29, 19).
TEST_P(ResizingModeTest, ChildFollowsTheParentEdgesItsModeNames)
{
	const ResizingCase& c = GetParam();
	BView parent(BRect(0, 0, 99, 79), "parent", B_FOLLOW_NONE, 0);
	BView* child = new BView(BRect(10, 10, 29, 19), "child", c.mode, 0);
	parent.AddChild(child);
	// The child is not touched directly; its new frame comes solely from the parent's change in
	// size and the mode.
	parent.ResizeBy(40, 20);
	EXPECT_EQ(child->Frame(), c.expected) << std::hex << c.mode;
	// Undoing the growth must restore the exact starting frame, so no mode may lose or gain a
	// pixel on the round trip.
	parent.ResizeBy(-40, -20);
	EXPECT_EQ(child->Frame(), BRect(10, 10, 29, 19)) << std::hex << c.mode;
}

// With the parent growing by (40, 20), following the right edge moves left from 10 to 50.
// Following left and right stretches the right edge from 29 to 69. Centring moves the child by
// half the growth, (20, 10), to (30, 20).
INSTANTIATE_TEST_SUITE_P(Modes, ResizingModeTest,
	::testing::Values(ResizingCase{B_FOLLOW_NONE, BRect(10, 10, 29, 19)},
		ResizingCase{0x1234, BRect(10, 10, 69, 39)}, ResizingCase{0x1212, BRect(10, 10, 29, 19)},
		ResizingCase{0x3232, BRect(10, 30, 29, 39)}, ResizingCase{0x1010, BRect(10, 10, 29, 19)},
		ResizingCase{B_FOLLOW_RIGHT | B_FOLLOW_TOP, BRect(50, 10, 69, 19)},
		ResizingCase{B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, BRect(10, 30, 69, 39)},
		ResizingCase{B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(30, 20, 49, 29)},
		ResizingCase{B_FOLLOW_TOP_BOTTOM | B_FOLLOW_LEFT, BRect(10, 10, 29, 39)}));

TEST(ResizingTest, GrandchildrenFollowRecursively)
{
	BView root(BRect(0, 0, 99, 99), "root", B_FOLLOW_NONE, 0);
	BView* middle = new BView(BRect(0, 0, 99, 99), "middle", B_FOLLOW_ALL_SIDES, 0);
	BView* leaf = new BView(BRect(90, 90, 99, 99), "leaf", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
	root.AddChild(middle);
	middle->AddChild(leaf);
	// The root grows by 100 across and 50 down. The middle view stretches by the same amount, and
	// that second growth moves the leaf from (90, 90) to (190, 140).
	root.ResizeTo(199, 149);
	EXPECT_EQ(middle->Frame(), BRect(0, 0, 199, 149));
	EXPECT_EQ(leaf->Frame(), BRect(190, 140, 199, 149));
}

TEST(ResizingTest, AttachedViewsGetFrameHooks)
{
	// The last argument lets the bitmap hold views, which makes them attached without a window on
	// screen.
	BBitmap bitmap(BRect(0, 0, 99, 99), B_RGB32, true);
	ASSERT_TRUE(bitmap.Lock());
	BView* parent = new BView(BRect(0, 0, 49, 49), "parent", B_FOLLOW_NONE, 0);
	FrameWatcher* follower = new FrameWatcher(BRect(0, 40, 9, 49), 0x3232);
	FrameWatcher* filler = new FrameWatcher(BRect(0, 0, 49, 49), 0x1234);
	// Both watchers join the tree before any resizing, so the hooks recorded below come from the
	// single ResizeBy.
	parent->AddChild(follower);
	parent->AddChild(filler);
	bitmap.AddChild(parent);
	parent->ResizeBy(10, 20);
	ASSERT_EQ(follower->moves.size(), 1u);
	// The follower keeps its distance to the parent's bottom edge: 40 + 20 = 60. Its size is
	// unchanged, so no resize hook is expected.
	EXPECT_EQ(follower->moves[0], BPoint(0, 60));
	EXPECT_TRUE(follower->sizes.empty());
	ASSERT_EQ(filler->sizes.size(), 1u);
	// The hook reports the new size rather than the change: 49 + 10 = 59 and 49 + 20 = 69. The
	// origin stays put, so no move is reported.
	EXPECT_EQ(filler->sizes[0], BPoint(59, 69));
	EXPECT_TRUE(filler->moves.empty());
	bitmap.Unlock();
}

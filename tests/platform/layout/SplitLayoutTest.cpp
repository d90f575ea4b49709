// Split layouts: exact frames for given sizes, weights, spacing, splitter size and insets, the
// sizes the layout reports, collapsed items, and the sizes kept when the room changes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GroupLayout.h>
#include <LayoutBuilder.h>
#include <SplitView.h>
#include <View.h>

#include "SizedView.h"

namespace {

constexpr float U = B_SIZE_UNLIMITED;

struct Part {
	BSize min;
	BSize max;
	BSize preferred;
	float weight;
};

struct SplitCase {
	const char* name;
	orientation direction;
	float spacing;
	float splitter;
	float insets;
	std::vector<Part> parts;
	// Indexes of parts collapsed before the layout runs.
	std::vector<int32> collapsed;
	BRect bounds;
	std::vector<BRect> frames;
	std::vector<BRect> splitters;
};

class SplitTable : public testing::TestWithParam<SplitCase> {};

// Draws nothing: a split view whose splitter frames the test can read.
class SplitFrames : public BSplitView {
public:
	using BSplitView::BSplitView;

	std::vector<BRect> drawn;

protected:
	void DrawSplitter(
		BRect frame, const BRect& updateRect, orientation orientation, bool pressed) override
	{
		drawn.push_back(frame);
	}
};

} // namespace

TEST_P(SplitTable, PlacesPartsAndSplittersAtExactFrames)
{
	const SplitCase& c = GetParam();
	SplitFrames split(c.direction, c.spacing);
	split.SetSplitterSize(c.splitter);
	split.SetInsets(c.insets);
	split.ResizeTo(c.bounds.Width(), c.bounds.Height());
	std::vector<BView*> views;
	for (const Part& part : c.parts) {
		BView* view = Sized(part.min, part.max, part.preferred);
		ASSERT_TRUE(split.AddChild(view, part.weight));
		views.push_back(view);
	}
	for (int32 index : c.collapsed)
		split.SetItemCollapsed(index, true);
	split.Layout(true);
	for (size_t i = 0; i < views.size(); i++) {
		if (split.IsItemCollapsed(static_cast<int32>(i))) {
			EXPECT_TRUE(views[i]->IsHidden()) << c.name << ": part " << i;
			continue;
		}
		EXPECT_EQ(views[i]->Frame(), c.frames[i]) << c.name << ": part " << i;
	}
	split.Draw(split.Bounds());
	EXPECT_EQ(split.drawn, c.splitters) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Frames, SplitTable,
	testing::Values(
		// Preferred 50 pixels each in 200 less a gap of 10 + 6: 84 more pixels, half each. The
		// splitter sits 5 pixels into the gap.
		SplitCase{"equal weights", B_HORIZONTAL, 10, 6, 0,
			{{BSize(0, 0), BSize(U, U), BSize(49, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(49, 9), 1}},
			{}, BRect(0, 0, 199, 99), {BRect(0, 0, 91, 99), BRect(108, 0, 199, 99)},
			{BRect(97, 0, 102, 99)}},
		// Weights 1 and 3 share 156 extra pixels 39 : 117.
		SplitCase{"weights one to three", B_HORIZONTAL, 0, 4, 0,
			{{BSize(0, 0), BSize(U, U), BSize(19, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(19, 9), 3}},
			{}, BRect(0, 0, 199, 99), {BRect(0, 0, 58, 99), BRect(63, 0, 199, 99)},
			{BRect(59, 0, 62, 99)}},
		// The first part stops at its maximum of 30 pixels.
		SplitCase{"maximum caps the share", B_HORIZONTAL, 0, 4, 0,
			{{BSize(0, 0), BSize(29, U), BSize(9, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}},
			{}, BRect(0, 0, 199, 99), {BRect(0, 0, 29, 99), BRect(34, 0, 199, 99)},
			{BRect(30, 0, 33, 99)}},
		// Too little room: no part goes below its minimum.
		SplitCase{"shrinks toward minimum", B_HORIZONTAL, 0, 4, 0,
			{{BSize(79, 0), BSize(U, U), BSize(149, 9), 1},
				{BSize(59, 0), BSize(U, U), BSize(59, 9), 1}},
			{}, BRect(0, 0, 143, 99), {BRect(0, 0, 79, 99), BRect(84, 0, 143, 99)},
			{BRect(80, 0, 83, 99)}},
		// A collapsed part takes no room; both splitters stay.
		SplitCase{"collapsed middle", B_HORIZONTAL, 0, 4, 0,
			{{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}, {BSize(0, 0), BSize(U, U), BSize(9, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}},
			{1}, BRect(0, 0, 199, 99), {BRect(0, 0, 95, 99), BRect(), BRect(104, 0, 199, 99)},
			{BRect(96, 0, 99, 99), BRect(100, 0, 103, 99)}},
		// Vertical, inside insets of 5, with 2 pixels of spacing around a 4-pixel splitter.
		SplitCase{"vertical with insets", B_VERTICAL, 2, 4, 5,
			{{BSize(0, 0), BSize(U, U), BSize(9, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}},
			{}, BRect(0, 0, 49, 99), {BRect(5, 5, 44, 46), BRect(5, 53, 44, 94)},
			{BRect(5, 48, 44, 51)}}),
	[](const testing::TestParamInfo<SplitCase>& info) {
		std::string name = info.param.name;
		for (char& ch : name) {
			if (!isalnum(static_cast<unsigned char>(ch)))
				ch = '_';
		}
		return name;
	});

TEST(SplitLayout, ReportsSumsAlongAndTheLargestAcross)
{
	BSplitView split(B_HORIZONTAL, 10);
	split.SetSplitterSize(6);
	split.SetInsets(1, 2, 3, 4);
	split.AddChild(Sized(BSize(19, 9), BSize(99, 49), BSize(29, 19)));
	split.AddChild(Sized(BSize(9, 29), BSize(U, 39), BSize(19, 29)));
	// Along: 20 + 10 + 16 + 4 of insets; across: the larger of the parts and 6 of insets.
	EXPECT_EQ(split.MinSize(), BSize(49, 35));
	EXPECT_EQ(split.PreferredSize(), BSize(69, 35));
	EXPECT_EQ(split.MaxSize(), BSize(U, 55));
	// A collapsed part counts for nothing.
	split.SetItemCollapsed(0, true);
	EXPECT_EQ(split.MinSize(), BSize(29, 35));
}

TEST(SplitLayout, ANewRoomIsSharedByWeightAndKeepsTheSizesGiven)
{
	BSplitView split(B_HORIZONTAL, 0);
	split.SetSplitterSize(4);
	split.ResizeTo(199, 99);
	BView* first = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	BView* second = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	split.AddChild(first, 1);
	split.AddChild(second, 0.0f);
	split.Layout(true);
	// Weight 0 keeps its preferred 10 pixels.
	EXPECT_EQ(first->Frame(), BRect(0, 0, 185, 99));
	EXPECT_EQ(second->Frame(), BRect(190, 0, 199, 99));
	split.SetItemWeight(1, 1, false);
	split.ResizeTo(299, 99);
	// The 100 new pixels are shared 50 : 50 from where the parts were.
	EXPECT_EQ(first->Frame(), BRect(0, 0, 235, 99));
	EXPECT_EQ(second->Frame(), BRect(240, 0, 299, 99));
	// Weights applied again: from the preferred sizes, half of the 276 extra pixels each.
	split.SetItemWeight(0, 1, true);
	split.Layout(true);
	EXPECT_EQ(first->Frame(), BRect(0, 0, 147, 99));
	EXPECT_EQ(second->Frame(), BRect(152, 0, 299, 99));
	EXPECT_EQ(split.ItemWeight(1), 1);
}

TEST(SplitLayout, CollapsingHidesThePartAndBringsItBack)
{
	BSplitView split(B_VERTICAL, 0);
	split.ResizeTo(99, 199);
	BView* top = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	BView* bottom = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	split.AddChild(top);
	split.AddChild(bottom);
	EXPECT_TRUE(split.IsCollapsible(0));
	split.SetCollapsible(0, false);
	EXPECT_FALSE(split.IsCollapsible(0));
	EXPECT_TRUE(split.IsCollapsible(1));
	EXPECT_FALSE(split.IsCollapsible(2));
	split.SetItemCollapsed(1, true);
	EXPECT_TRUE(split.IsItemCollapsed(1));
	EXPECT_TRUE(bottom->IsHidden());
	split.Layout(true);
	EXPECT_EQ(top->Frame().bottom, 199 - 6);
	split.SetItemCollapsed(1, false);
	EXPECT_FALSE(split.IsItemCollapsed(1));
	EXPECT_FALSE(bottom->IsHidden());
	split.Layout(true);
	EXPECT_EQ(bottom->Frame().bottom, 199);
	EXPECT_LT(top->Frame().bottom, bottom->Frame().top);
}

TEST(SplitLayout, ChildrenGoWhereTheAddCallsSay)
{
	BSplitView split;
	BView* a = new BView("a", 0);
	BView* b = new BView("b", 0);
	BView* c = new BView("c", 0);
	BView* d = new BView("d", 0);
	split.AddChild(a);
	split.AddChild(b, a);
	EXPECT_TRUE(split.AddChild(0, c, 2));
	EXPECT_TRUE(split.AddChild(d, 3));
	BLayout* layout = split.GetLayout();
	ASSERT_EQ(split.CountItems(), 4);
	EXPECT_EQ(layout->ItemAt(0)->View(), c);
	EXPECT_EQ(layout->ItemAt(1)->View(), b);
	EXPECT_EQ(layout->ItemAt(2)->View(), a);
	EXPECT_EQ(layout->ItemAt(3)->View(), d);
	EXPECT_EQ(split.ItemWeight(0), 2);
	EXPECT_EQ(split.ItemWeight(3), 3);
	EXPECT_EQ(split.ItemWeight(layout->ItemAt(1)), 1);
	EXPECT_EQ(a->Parent(), &split);
	// Items, nested layouts among them.
	auto* group = new BGroupLayout(B_VERTICAL);
	EXPECT_TRUE(split.AddChild(group, 4));
	EXPECT_TRUE(split.AddChild(1, BSpaceLayoutItem::CreateGlue(), 1));
	EXPECT_EQ(split.CountItems(), 6);
	EXPECT_EQ(split.ItemWeight(group), 4);
	// A view that belongs elsewhere is refused.
	BView other(BRect(0, 0, 9, 9), "other", B_FOLLOW_NONE, 0);
	BView* elsewhere = new BView("elsewhere", 0);
	other.AddChild(elsewhere);
	EXPECT_FALSE(split.AddChild(elsewhere, 1));
	// Only a split layout is taken.
	split.SetLayout(new BGroupLayout(B_HORIZONTAL));
	EXPECT_NE(dynamic_cast<BSplitLayout*>(split.GetLayout()), nullptr);
}

TEST(SplitLayout, TheBuilderNestsSplitsAndSetsThemUp)
{
	BView top(BRect(0, 0, 299, 199), "top", B_FOLLOW_NONE, 0);
	BView* list = new BView("list", 0);
	BView* text = new BView("text", 0);
	BView* status = new BView("status", 0);
	BSplitView* outer = nullptr;
	BSplitView* inner = nullptr;
	// clang-format off
	BLayoutBuilder::Group<>(&top, B_VERTICAL, 0)
		.AddSplit(B_HORIZONTAL, 0)
			.GetSplitView(&outer)
			.SetInsets(2)
			.Add(list, 1)
			.AddSplit(B_VERTICAL, 0, 3)
				.GetSplitView(&inner)
				.Add(text)
				.Add(status)
				.SetCollapsible(false)
			.End()
			.SetCollapsible(0, false)
		.End();
	// clang-format on
	ASSERT_NE(outer, nullptr);
	ASSERT_NE(inner, nullptr);
	EXPECT_EQ(outer->Parent(), &top);
	EXPECT_EQ(inner->Parent(), outer);
	EXPECT_EQ(text->Parent(), inner);
	EXPECT_EQ(outer->CountItems(), 2);
	EXPECT_EQ(outer->ItemWeight(1), 3);
	EXPECT_EQ(inner->Orientation(), B_VERTICAL);
	EXPECT_FALSE(outer->IsCollapsible(0));
	EXPECT_TRUE(outer->IsCollapsible(1));
	EXPECT_FALSE(inner->IsCollapsible(0));
	EXPECT_FALSE(inner->IsCollapsible(1));
	float left = 0;
	outer->GetInsets(&left, nullptr, nullptr, nullptr);
	EXPECT_EQ(left, 2);
	top.Layout(true);
	EXPECT_EQ(outer->Frame(), top.Bounds());
	EXPECT_EQ(list->Frame().left, 2);
	EXPECT_EQ(inner->Frame().right, 297);
}

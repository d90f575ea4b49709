// Group layouts: exact frames for given minimum, maximum and preferred sizes, weights,
// alignment, insets and spacing, and the sizes the layout reports.
#include <vector>

#include <gtest/gtest.h>

#include <GroupLayout.h>
#include <GroupView.h>
#include <SpaceLayoutItem.h>
#include <View.h>

#include "SizedView.h"

namespace {

struct Item {
	BSize min;
	BSize max;
	BSize preferred;
	float weight;
};

struct GroupCase {
	const char* name;
	orientation direction;
	float spacing;
	float insets;
	std::vector<Item> items;
	BRect bounds;
	std::vector<BRect> frames;
};

constexpr float U = B_SIZE_UNLIMITED;

class GroupTable : public testing::TestWithParam<GroupCase> {};

} // namespace

TEST_P(GroupTable, PlacesItemsAtExactFrames)
{
	const GroupCase& c = GetParam();
	BView owner(c.bounds, "owner", B_FOLLOW_NONE, 0);
	auto* layout = new BGroupLayout(c.direction, c.spacing);
	owner.SetLayout(layout);
	layout->SetInsets(c.insets);
	std::vector<BView*> views;
	for (const Item& item : c.items) {
		BView* view = Sized(item.min, item.max, item.preferred);
		ASSERT_NE(layout->AddView(view, item.weight), nullptr);
		views.push_back(view);
	}
	owner.Layout(true);
	ASSERT_EQ(views.size(), c.frames.size());
	for (size_t i = 0; i < views.size(); i++) {
		EXPECT_EQ(views[i]->Frame(), c.frames[i]) << c.name << ": item " << i;
		EXPECT_EQ(views[i]->Parent(), &owner);
	}
}

INSTANTIATE_TEST_SUITE_P(Frames, GroupTable,
	testing::Values(
		// Two items of preferred width 20 (21 pixels) in 100 pixels with 10 of spacing: the
		// 48 pixels left go half to each.
		GroupCase{"equal weights", B_HORIZONTAL, 10, 0,
			{{BSize(9, 9), BSize(U, U), BSize(20, 20), 1},
				{BSize(9, 9), BSize(U, U), BSize(20, 20), 1}},
			BRect(0, 0, 99, 29), {BRect(0, 0, 44, 29), BRect(55, 0, 99, 29)}},
		// Weights 1 and 3 share 60 extra pixels 15 : 45.
		GroupCase{"weights one to three", B_HORIZONTAL, 0, 0,
			{{BSize(0, 0), BSize(U, U), BSize(19, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(19, 9), 3}},
			BRect(0, 0, 99, 9), {BRect(0, 0, 34, 9), BRect(35, 0, 99, 9)}},
		// The first item stops at its maximum of 30 pixels; the second takes the rest.
		GroupCase{"maximum caps the share", B_HORIZONTAL, 0, 0,
			{{BSize(0, 0), BSize(29, U), BSize(9, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}},
			BRect(0, 0, 99, 9), {BRect(0, 0, 29, 9), BRect(30, 0, 99, 9)}},
		// A weight of zero keeps the preferred width.
		GroupCase{"zero weight stays preferred", B_HORIZONTAL, 0, 0,
			{{BSize(0, 0), BSize(U, U), BSize(9, 9), 0},
				{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}},
			BRect(0, 0, 99, 9), {BRect(0, 0, 9, 9), BRect(10, 0, 99, 9)}},
		// Too little room: each gives up in proportion to how far it is above its minimum
		// (preferred 60 and 40 pixels, minimums 20 and 40, 80 pixels to fill).
		GroupCase{"shrinks toward minimum", B_HORIZONTAL, 0, 0,
			{{BSize(19, 9), BSize(U, U), BSize(59, 9), 1},
				{BSize(39, 9), BSize(U, U), BSize(39, 9), 1}},
			BRect(0, 0, 79, 9), {BRect(0, 0, 39, 9), BRect(40, 0, 79, 9)}},
		// Insets of 5 and spacing 4, vertical: two rows in 50 - 10 - 4 = 36 pixels.
		GroupCase{"vertical with insets", B_VERTICAL, 4, 5,
			{{BSize(0, 9), BSize(U, U), BSize(0, 9), 1},
				{BSize(0, 9), BSize(U, U), BSize(0, 9), 1}},
			BRect(0, 0, 39, 49), {BRect(5, 5, 34, 22), BRect(5, 27, 34, 44)}},
		// An item limited across the group is centred in its row (its default alignment).
		GroupCase{"centred across", B_HORIZONTAL, 0, 0,
			{{BSize(9, 9), BSize(9, 9), BSize(9, 9), 1},
				{BSize(0, 0), BSize(U, U), BSize(9, 9), 1}},
			BRect(0, 0, 99, 29), {BRect(0, 10, 9, 19), BRect(10, 0, 99, 29)}},
		// Every item at its maximum: the cells grow anyway and the items sit centred in them.
		GroupCase{"all at maximum", B_HORIZONTAL, 0, 0,
			{{BSize(9, 9), BSize(9, 9), BSize(9, 9), 1},
				{BSize(9, 9), BSize(9, 9), BSize(9, 9), 1}},
			BRect(0, 0, 59, 9), {BRect(10, 0, 19, 9), BRect(40, 0, 49, 9)}}),
	[](const testing::TestParamInfo<GroupCase>& info) {
		std::string name = info.param.name;
		for (char& ch : name) {
			if (!isalnum(static_cast<unsigned char>(ch)))
				ch = '_';
		}
		return name;
	});

TEST(GroupLayoutTest, SizesAddUpItemsSpacingAndInsets)
{
	BGroupLayout layout(B_HORIZONTAL, 10);
	layout.SetInsets(1, 2, 3, 4);
	layout.AddView(Sized(BSize(9, 4), BSize(19, 9), BSize(14, 6)));
	layout.AddView(Sized(BSize(4, 9), BSize(U, 19), BSize(9, 14)));
	// Widths: 10 + 10 + 5 pixels of minimum, and the insets 1 + 3.
	EXPECT_EQ(layout.MinSize(), BSize(28, 15));
	EXPECT_EQ(layout.PreferredSize(), BSize(38, 20));
	EXPECT_EQ(layout.MaxSize(), BSize(U, 25));
	// The views wait for a target view.
	EXPECT_EQ(layout.ItemAt(0)->View()->Parent(), nullptr);
}

TEST(GroupLayoutTest, HiddenItemsTakeNoRoomAndNoSpacing)
{
	BView owner(BRect(0, 0, 99, 9), "owner", B_FOLLOW_NONE, 0);
	auto* layout = new BGroupLayout(B_HORIZONTAL, 10);
	owner.SetLayout(layout);
	BView* first = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	BView* hidden = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	BView* last = Sized(BSize(0, 0), BSize(U, U), BSize(9, 9));
	layout->AddView(first);
	layout->AddView(hidden);
	layout->AddView(last);
	hidden->Hide();
	owner.Layout(false);
	EXPECT_EQ(first->Frame(), BRect(0, 0, 44, 9));
	EXPECT_EQ(last->Frame(), BRect(55, 0, 99, 9));
	EXPECT_EQ(layout->MinSize(), BSize(11, 0));
}

TEST(GroupLayoutTest, GlueAndStrutsTakeTheirRoom)
{
	BView owner(BRect(0, 0, 99, 9), "owner", B_FOLLOW_NONE, 0);
	auto* layout = new BGroupLayout(B_HORIZONTAL, 0);
	owner.SetLayout(layout);
	BView* left = Sized(BSize(9, 9), BSize(9, 9), BSize(9, 9));
	BView* right = Sized(BSize(9, 9), BSize(9, 9), BSize(9, 9));
	layout->AddView(left);
	layout->AddItem(BSpaceLayoutItem::CreateGlue());
	layout->AddItem(BSpaceLayoutItem::CreateHorizontalStrut(15));
	layout->AddView(right);
	owner.Layout(false);
	// The glue soaks up everything but the two views and the 15-pixel strut.
	EXPECT_EQ(left->Frame(), BRect(0, 0, 9, 9));
	EXPECT_EQ(right->Frame(), BRect(90, 0, 99, 9));
	EXPECT_EQ(layout->ItemAt(2)->Frame(), BRect(75, 0, 89, 9));
	EXPECT_EQ(layout->MinSize().width, 34);
}

TEST(GroupLayoutTest, NestedGroupsPlaceTheirViewsInTheOuterOwner)
{
	BGroupView outer(B_VERTICAL, 0);
	auto* inner = new BGroupLayout(B_HORIZONTAL, 0);
	BView* a = Sized(BSize(9, 9), BSize(U, 9), BSize(9, 9));
	BView* b = Sized(BSize(9, 9), BSize(U, 9), BSize(9, 9));
	inner->AddView(a);
	inner->AddView(b);
	EXPECT_EQ(a->Parent(), nullptr);
	outer.GroupLayout()->AddItem(inner);
	BView* below = Sized(BSize(9, 9), BSize(U, U), BSize(9, 9));
	outer.AddChild(below);
	// Views of the nested layout become children of the outer layout's owner.
	EXPECT_EQ(a->Parent(), &outer);
	EXPECT_EQ(b->Parent(), &outer);
	EXPECT_EQ(outer.GroupLayout()->CountItems(), 2);
	outer.ResizeTo(39, 29);
	EXPECT_EQ(a->Frame(), BRect(0, 0, 19, 9));
	EXPECT_EQ(b->Frame(), BRect(20, 0, 39, 9));
	EXPECT_EQ(below->Frame(), BRect(0, 10, 39, 29));
}

TEST(GroupLayoutTest, RemovingAChildTakesItOutOfTheLayout)
{
	BGroupView group(B_HORIZONTAL, 0);
	BView* a = Sized(BSize(9, 9), BSize(U, U), BSize(9, 9));
	BView* b = Sized(BSize(9, 9), BSize(U, U), BSize(9, 9));
	group.AddChild(a);
	group.AddChild(b);
	ASSERT_EQ(group.GroupLayout()->CountItems(), 2);
	ASSERT_TRUE(group.RemoveChild(a));
	EXPECT_EQ(group.GroupLayout()->CountItems(), 1);
	EXPECT_EQ(group.GroupLayout()->IndexOfView(b), 0);
	group.ResizeTo(49, 9);
	EXPECT_EQ(b->Frame(), BRect(0, 0, 49, 9));
	delete a;
	// RemoveView takes the view out of the owner as well.
	EXPECT_TRUE(group.GroupLayout()->RemoveView(b));
	EXPECT_EQ(group.CountChildren(), 0);
	delete b;
}

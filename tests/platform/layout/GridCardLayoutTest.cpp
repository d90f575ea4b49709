// Grid and card layouts: cells, spans, column weights and limits, and one card at a time.
#include <gtest/gtest.h>

#include <CardLayout.h>
#include <GridLayout.h>
#include <GridView.h>
#include <LayoutBuilder.h>
#include <SpaceLayoutItem.h>
#include <View.h>

#include "SizedView.h"

namespace {

// Checks grid and card layouts by comparing reported sizes and view frames with exact pixel
// values, without opening a window. Each test builds an owner and adds views of known limits, then
// resizes it, calls Layout or switches cards before reading frames. Sizes follow the BRect
// convention of pixels minus one, so a width of 19 covers 20 pixels.
constexpr float U = B_SIZE_UNLIMITED;

// Makes a view whose minimum is also its preferred size and which may grow without limit, so that
// the layout's own rules decide its final frame.
BView* Flexible(float width, float height)
{
	return Sized(BSize(width, height), BSize(U, U), BSize(width, height));
}

} // namespace

TEST(GridLayoutTest, ColumnsTakeTheWidestItemAndShareTheRestByWeight)
{
	BGridView grid(4.0f, 2.0f);
	BGridLayout* layout = grid.GridLayout();
	BView* a = Flexible(19, 9);
	BView* b = Flexible(9, 9);
	BView* c = Flexible(39, 9);
	BView* wide = Flexible(9, 9);
	layout->AddView(a, 0, 0);
	layout->AddView(b, 1, 0);
	layout->AddView(c, 0, 1);
	layout->AddView(wide, 0, 2, 2, 1);
	EXPECT_EQ(layout->CountColumns(), 2);
	EXPECT_EQ(layout->CountRows(), 3);
	// Columns of 40 and 10 pixels, 4 between; rows of 10, 2 between.
	EXPECT_EQ(layout->MinSize(), BSize(53, 33));
	// With weight 0 the first column stays at 40 pixels, and the 20 extra of the 74 all go to the
	// second: 10 + 20 = 30, from 44 to 73.
	layout->SetColumnWeight(0, 0);
	grid.ResizeTo(73, 33);
	EXPECT_EQ(a->Frame(), BRect(0, 0, 39, 9));
	EXPECT_EQ(b->Frame(), BRect(44, 0, 73, 9));
	EXPECT_EQ(c->Frame(), BRect(0, 12, 39, 21));
	EXPECT_EQ(wide->Frame(), BRect(0, 24, 73, 33));
	// A spanning item is found through any cell it covers, here the second of its two.
	EXPECT_EQ(layout->ItemAt(1, 2)->View(), wide);
}

TEST(GridLayoutTest, TakenCellsAreRefusedAndLimitsApply)
{
	BGridView grid(0.0f, 0.0f);
	BGridLayout* layout = grid.GridLayout();
	BView* a = Flexible(9, 9);
	// Spanning two columns, this item also occupies cell (1, 0), which the next call asks for.
	ASSERT_NE(layout->AddView(a, 0, 0, 2, 1), nullptr);
	BView* clash = Flexible(9, 9);
	EXPECT_EQ(layout->AddView(clash, 1, 0), nullptr);
	EXPECT_EQ(clash->Parent(), nullptr);
	// A refused view is not adopted, so the test still owns it.
	delete clash;
	EXPECT_EQ(layout->AddView(Flexible(9, 9), -1, 0), nullptr);

	BView* b = Flexible(9, 9);
	layout->AddView(b, 0, 1);
	BView* d = Flexible(9, 9);
	layout->AddView(d, 1, 1);
	layout->SetMinColumnWidth(1, 29);
	layout->SetMaxColumnWidth(0, 19);
	// Of 100 pixels the first column stops at its limit of 20 and the second takes the other 80.
	grid.ResizeTo(99, 19);
	EXPECT_EQ(b->Frame(), BRect(0, 10, 19, 19));
	EXPECT_EQ(d->Frame(), BRect(20, 10, 99, 19));
	// The first column needs 10 pixels and the second is held to at least 30, so 40 in all.
	EXPECT_EQ(layout->MinSize().width, 39);
}

TEST(GridLayoutTest, SpanningItemWidensTheColumnsItSpans)
{
	BGridView grid(0.0f, 0.0f);
	BGridLayout* layout = grid.GridLayout();
	layout->AddView(Flexible(9, 9), 0, 0);
	layout->AddView(Flexible(9, 9), 1, 0);
	layout->AddView(Flexible(59, 9), 0, 1, 2, 1);
	// 60 pixels over two columns of 10: each is raised to 30.
	EXPECT_EQ(layout->MinSize(), BSize(59, 19));
}

TEST(CardLayoutTest, ShowsOneItemInTheWholeArea)
{
	BView owner(BRect(0, 0, 99, 49), "owner", B_FOLLOW_NONE, 0);
	auto* cards = new BCardLayout();
	owner.SetLayout(cards);
	BView* first = Sized(BSize(9, 9), BSize(U, U), BSize(19, 19));
	BView* second = Sized(BSize(29, 4), BSize(79, U), BSize(29, 39));
	cards->AddView(first);
	cards->AddView(second);
	// Adding a card does not show it; both stay hidden until one is chosen.
	EXPECT_TRUE(first->IsHidden());
	EXPECT_TRUE(second->IsHidden());
	// Each axis is settled separately over all cards, hidden ones included: the largest minimum,
	// the smallest maximum and the largest preferred size.
	EXPECT_EQ(cards->MinSize(), BSize(29, 9));
	EXPECT_EQ(cards->MaxSize(), BSize(79, U));
	EXPECT_EQ(cards->PreferredSize(), BSize(29, 39));

	cards->SetVisibleItem(1);
	EXPECT_FALSE(second->IsHidden());
	EXPECT_EQ(cards->VisibleItem()->View(), second);
	// The card may be at most 80 pixels wide, so it is centred in the 100 with 10 left on either
	// side.
	EXPECT_EQ(second->Frame(), BRect(10, 0, 89, 49));
	// The cast selects the index form, as a bare 0 is also a null pointer constant.
	cards->SetVisibleItem(int32(0));
	EXPECT_TRUE(second->IsHidden());
	EXPECT_EQ(cards->IndexOfVisibleItem(), 0);
	EXPECT_EQ(first->Frame(), BRect(0, 0, 99, 49));
}

TEST(LayoutBuilderTest, NestedBuildersPlaceEveryViewInTheOwner)
{
	BView owner(BRect(0, 0, 99, 99), "owner", B_FOLLOW_NONE, 0);
	BView* top = Flexible(9, 9);
	BView* cell = Flexible(9, 9);
	BView* card = Flexible(9, 9);
	BGroupLayout* group = nullptr;
	BLayoutBuilder::Group<>(&owner, B_VERTICAL, 0)
		.GetLayout(&group)
		.Add(top)
		.AddGrid(0.0f, 0.0f)
		.Add(cell, 1, 0)
		.AddGlue(0, 0)
		.End()
		.AddCards()
		.Add(card)
		.SetVisibleItem(0)
		.End()
		.AddStrut(20)
		.End();
	ASSERT_EQ(group, owner.GetLayout());
	// The items are the top view, the grid, the cards and the strut; nested layouts count as one
	// each.
	EXPECT_EQ(group->CountItems(), 4);
	EXPECT_EQ(top->Parent(), &owner);
	EXPECT_EQ(cell->Parent(), &owner);
	EXPECT_EQ(card->Parent(), &owner);
	// Nothing here resizes the owner, so the layout has to be run explicitly before frames are
	// read.
	owner.Layout(true);
	// 100 pixels less the 20-pixel strut, in three rows of weight 1: 27, 26 and 27.
	EXPECT_EQ(top->Frame(), BRect(0, 0, 99, 26));
	EXPECT_EQ(cell->Frame().top, 27);
	EXPECT_EQ(card->Frame(), BRect(0, 53, 99, 79));
}

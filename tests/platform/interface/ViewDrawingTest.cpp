// Views drawing into bitmaps: shapes, the pen, clipping, modes and bad input.
#include "BitmapCanvas.h"

#include <Region.h>

using ViewDrawingTest = BitmapCanvas;

TEST_F(ViewDrawingTest, FillRectCoversItsInclusiveEdges)
{
	// Both edges belong to the rectangle: columns 2 to 5 are four pixels and rows 3 to 7 are five.
	fView->FillRect(BRect(2, 3, 5, 7));
	EXPECT_EQ(Count(kBlack), 4 * 5);
	EXPECT_EQ(At(2, 3), kBlack);
	EXPECT_EQ(At(5, 7), kBlack);
	EXPECT_EQ(At(6, 7), kWhite);
	EXPECT_EQ(At(5, 8), kWhite);
}

TEST_F(ViewDrawingTest, FractionalCoordinatesRoundToTheNearestPixel)
{
	// Horizontally 1.5 becomes 2 and 3.49 becomes 3; vertically 1.4 becomes 1 and 3.5 becomes 4.
	// That leaves columns 2 to 3 and rows 1 to 4, or 8 pixels.
	fView->FillRect(BRect(1.5f, 1.4f, 3.49f, 3.5f));
	EXPECT_EQ(At(2, 1), kBlack);
	EXPECT_EQ(At(1, 1), kWhite);
	EXPECT_EQ(At(3, 4), kBlack);
	EXPECT_EQ(At(4, 4), kWhite);
	EXPECT_EQ(Count(kBlack), 2 * 4);
}

TEST_F(ViewDrawingTest, StrokeRectIsTheOutlineOnly)
{
	fView->StrokeRect(BRect(2, 2, 6, 5));
	EXPECT_EQ(At(2, 2), kBlack);
	EXPECT_EQ(At(6, 5), kBlack);
	EXPECT_EQ(At(4, 3), kWhite);
	// The top and bottom rows have five pixels each, and the two rows between them add one pixel
	// on either side.
	EXPECT_EQ(Count(kBlack), 2 * 5 + 2 * 2);
}

TEST_F(ViewDrawingTest, StrokeLineIncludesBothEndsAndMovesThePen)
{
	fView->MovePenTo(3, 4);
	fView->StrokeLine(BPoint(10, 4));
	EXPECT_EQ(fView->PenLocation(), BPoint(10, 4));
	EXPECT_EQ(At(3, 4), kBlack);
	EXPECT_EQ(At(10, 4), kBlack);
	EXPECT_EQ(At(11, 4), kWhite);
	EXPECT_EQ(Count(kBlack), 8);

	// The next line starts where the last one ended.
	fView->StrokeLine(BPoint(10, 9));
	EXPECT_EQ(At(10, 9), kBlack);
	// Rows 4 to 9 are six pixels, but (10, 4) was already black from the first line, so only five
	// are new.
	EXPECT_EQ(Count(kBlack), 8 + 5);

	// The two-point form ignores the current pen for its start but still leaves the pen at its
	// end.
	fView->StrokeLine(BPoint(0, 0), BPoint(2, 2));
	EXPECT_EQ(fView->PenLocation(), BPoint(2, 2));
}

TEST_F(ViewDrawingTest, RoundRectsWithHugeRadiiStayInsideTheirRectangle)
{
	const BRect rect(4, 4, 11, 9);
	// The rectangle is only 8 by 6 pixels, so both calls pass radii larger than half of either
	// side and the radii have to be limited.
	fView->FillRoundRect(rect, 100, 100);
	fView->StrokeRoundRect(rect, 50, 80);
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 20; x++) {
			if (!rect.Contains(BPoint(x, y))) {
				EXPECT_EQ(At(x, y), kWhite) << x << ", " << y;
			}
		}
	}
	EXPECT_EQ(At(7, 6), kBlack);
	// The corners are cut.
	EXPECT_EQ(At(4, 4), kWhite);
}

TEST_F(ViewDrawingTest, DrawingIsClippedToTheView)
{
	// The child is not deleted here because a view deletes its children.
	BView* child = new BView(BRect(5, 5, 9, 9), "child", B_FOLLOW_NONE, B_WILL_DRAW);
	fView->AddChild(child);
	// The rectangle is in the child's coordinates and is cut to its 5 by 5 bounds, whose origin is
	// (5, 5) on the canvas.
	child->FillRect(BRect(-10, -10, 100, 100));
	EXPECT_EQ(Count(kBlack), 25);
	EXPECT_EQ(At(5, 5), kBlack);
	EXPECT_EQ(At(9, 9), kBlack);
	EXPECT_EQ(At(4, 5), kWhite);
}

TEST_F(ViewDrawingTest, DrawingIsClippedToEveryAncestor)
{
	BView* middle = new BView(BRect(2, 2, 11, 11), "middle", B_FOLLOW_NONE, 0);
	fView->AddChild(middle);
	// The grandchild reaches past its parent's right and bottom edges.
	BView* inner = new BView(BRect(6, 6, 15, 15), "inner", B_FOLLOW_NONE, 0);
	middle->AddChild(inner);
	// The inner view starts at 2 + 6 = 8 and would run to 17 by itself; the middle view ends at
	// 11, leaving 4 by 4 pixels.
	inner->FillRect(inner->Bounds());
	// Visible: from (8, 8) to the middle view's edge at (11, 11).
	EXPECT_EQ(Count(kBlack), 16);
	EXPECT_EQ(At(8, 8), kBlack);
	EXPECT_EQ(At(11, 11), kBlack);
	EXPECT_EQ(At(12, 12), kWhite);
}

TEST_F(ViewDrawingTest, ParentDrawingLeavesItsChildrenAlone)
{
	BView* child = new BView(BRect(5, 5, 9, 9), "child", B_FOLLOW_NONE, 0);
	fView->AddChild(child);
	// The child paints nothing itself, yet its 25 pixels are left out of the parent's fill.
	fView->FillRect(fView->Bounds());
	EXPECT_EQ(Count(kBlack), 400 - 25);
	EXPECT_EQ(At(7, 7), kWhite);

	// Once hidden, the child no longer takes its area away from the parent, so the same fill
	// reaches all 400 pixels.
	child->Hide();
	fView->FillRect(fView->Bounds());
	EXPECT_EQ(Count(kBlack), 400);
}

TEST_F(ViewDrawingTest, ConstrainedClippingRegionCutsTheVisibleArea)
{
	// Two separate rectangles, of 25 and 4 pixels, check that the clip is the region itself and
	// not its bounding frame.
	BRegion region(BRect(0, 0, 4, 4));
	region.Include(BRect(10, 10, 11, 11));
	fView->ConstrainClippingRegion(&region);
	fView->FillRect(fView->Bounds());
	EXPECT_EQ(Count(kBlack), 25 + 4);
	EXPECT_EQ(At(11, 11), kBlack);
	EXPECT_EQ(At(5, 5), kWhite);

	// A null region lifts the constraint again.
	fView->ConstrainClippingRegion(nullptr);
	fView->FillRect(fView->Bounds());
	EXPECT_EQ(Count(kBlack), 400);
}

TEST_F(ViewDrawingTest, ConstrainedRegionIsInTheViewsOwnCoordinates)
{
	BView* child = new BView(BRect(10, 10, 19, 19), "child", B_FOLLOW_NONE, 0);
	fView->AddChild(child);
	// The region's (0, 0) to (1, 1) lands on the canvas at (10, 10) to (11, 11), because the child
	// starts at (10, 10).
	BRegion region(BRect(0, 0, 1, 1));
	child->ConstrainClippingRegion(&region);
	child->FillRect(child->Bounds());
	EXPECT_EQ(Count(kBlack), 4);
	EXPECT_EQ(At(10, 10), kBlack);
	EXPECT_EQ(At(11, 11), kBlack);

	// The clip is read back in the same child coordinates it was set in, not in those of the
	// canvas.
	BRegion clipping;
	child->GetClippingRegion(&clipping);
	EXPECT_EQ(clipping.Frame(), BRect(0, 0, 1, 1));
}

TEST_F(ViewDrawingTest, BadInputDrawsNothing)
{
	// A default BRect is invalid, with its right and bottom edges before its left and top. The
	// next calls give such inverted rectangles explicitly.
	fView->FillRect(BRect());
	fView->FillRect(BRect(5, 5, 4, 9));
	fView->StrokeRect(BRect(8, 2, 2, 8));
	fView->FillRoundRect(BRect(9, 9, 3, 3), 2, 2);
	fView->FillEllipse(BRect(9, 9, 3, 3));
	fView->DrawString(nullptr);
	fView->DrawString(nullptr, BPoint(5, 5));
	fView->DrawBitmap(nullptr);
	fView->DrawBitmap(nullptr, BRect(0, 0, 5, 5), BRect(0, 0, 5, 5));
	fView->FillRegion(nullptr);
	// The unknown colour space leaves the bitmap without usable pixels, so drawing it has to
	// change nothing.
	BBitmap invalid(BRect(0, 0, 4, 4), color_space(0x1234));
	fView->DrawBitmap(&invalid, BPoint(0, 0));
	// A single count after all the calls is enough, since ink from any of them would lower it.
	EXPECT_EQ(Count(kWhite), 400);
}

TEST(ViewWithoutTarget, IgnoresDrawingCalls)
{
	BView view(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, B_WILL_DRAW);
	view.FillRect(BRect(0, 0, 9, 9));
	view.StrokeLine(BPoint(0, 0), BPoint(9, 9));
	view.DrawString("text", BPoint(1, 8));
	view.Invalidate();
	view.Sync();
	EXPECT_EQ(view.Window(), nullptr);
	EXPECT_EQ(view.Parent(), nullptr);
	// The pen still follows the calls.
	EXPECT_GT(view.PenLocation().x, 1);
}

TEST_F(ViewDrawingTest, OverModeSkipsTheLowColourOfAPattern)
{
	fView->SetLowColor(255, 0, 0);
	// B_SOLID_LOW paints the low colour itself while the drawing mode is still the default.
	fView->FillRect(BRect(0, 0, 3, 3), B_SOLID_LOW);
	EXPECT_EQ(At(0, 0), (Rgb{255, 0, 0}));

	Clear(kWhite);
	fView->SetDrawingMode(B_OP_OVER);
	// The pattern alternates high and low pixels, so half of the 16 are black. In B_OP_OVER the
	// other half keep the white beneath them instead of turning red.
	fView->FillRect(BRect(0, 0, 3, 3), B_MIXED_COLORS);
	EXPECT_EQ(Count(kBlack), 8);
	EXPECT_EQ(Count(Rgb{255, 0, 0}), 0);
}

TEST_F(ViewDrawingTest, AlphaModeBlendsByTheHighColoursAlpha)
{
	fView->SetDrawingMode(B_OP_ALPHA);
	fView->SetHighColor(0, 0, 0, 128);
	fView->FillRect(BRect(0, 0, 0, 0));
	const Rgb blended = At(0, 0);
	// White under black at alpha 128 keeps 255 * (1 - 128 / 255) = 127; the tolerance of 1 allows
	// for rounding in the blend.
	EXPECT_NEAR(blended.red, 127, 1);
	EXPECT_EQ(blended.red, blended.green);
}

TEST_F(ViewDrawingTest, FillRegionFillsItsRectanglesInViewCoordinates)
{
	BView* child = new BView(BRect(10, 0, 19, 9), "child", B_FOLLOW_NONE, 0);
	fView->AddChild(child);
	// The rectangles hold 4 + 1 pixels. The child's offset of 10 across puts region pixel (5, 5)
	// at (15, 5) on the canvas.
	BRegion region(BRect(0, 0, 1, 1));
	region.Include(BRect(5, 5, 5, 5));
	child->FillRegion(&region);
	EXPECT_EQ(Count(kBlack), 5);
	EXPECT_EQ(At(10, 0), kBlack);
	EXPECT_EQ(At(15, 5), kBlack);
}

// The rasteriser's pixel rules: inclusive edges, rounding, lines, round corners, ellipses,
// clipping.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <render/Rasterizer.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

// A 10 x 10 white B_RGB32 surface, drawn on in black through a clip of the whole surface.
class RasterizerTest : public ::testing::Test {
protected:
	// The clip is built from fSurface.Bounds(), so fSurface has to be constructed first. Members
	// are initialised in the order they are declared, not in the order of this list.
	RasterizerTest() :
		fSurface(FilledSurface(10, 10, B_RGB32, kWhite)),
		fClip(fSurface.Bounds())
	{
	}

	// Builds a new Rasterizer from the current members on each call, so a test can replace
	// fSurface or change fClip and fState, and the next Draw() works with the new values.
	Rasterizer Draw() { return Rasterizer(fSurface, fClip, fState); }
	// Marks only pixels that are exactly kBlack; ink of another colour shows as '.'.
	std::string Ink() const { return Picture(fSurface, kBlack); }
	// Counts whatever is no longer white, so ink of a wrong colour is counted too. The count adds
	// up over all draws of a test until fSurface is replaced.
	int32 InkCount() const { return CountOtherThan(fSurface, kWhite); }

	// Must stay declared before fClip, which is initialised from its bounds.
	Surface fSurface;
	ClipList fClip;
	// Tests that leave this alone look for black pixels, so they rely on the default state
	// painting solid black.
	DrawState fState;
};

// Compares each pixel in the box with its left-right and its top-bottom mirror image. Pixels
// outside the box are not looked at, so callers check those themselves.
bool IsSymmetric(const Surface& surface, const IntRect& box)
{
	for (int32 y = box.top; y <= box.bottom; y++) {
		for (int32 x = box.left; x <= box.right; x++) {
			rgb_color here = surface.ColorAt(x, y);
			// The mirror of x is left + right - x: in a box from 1 to 9, column 1 pairs with 9 and
			// column 5 with itself.
			if (!SameColor(here, surface.ColorAt(box.left + box.right - x, y)) ||
				!SameColor(here, surface.ColorAt(x, box.top + box.bottom - y)))
				return false;
		}
	}
	return true;
}

} // namespace

TEST_F(RasterizerTest, FillRectCoversItsInclusiveEdges)
{
	Draw().FillRect(BRect(2, 3, 5, 7));
	// Columns 2 to 5 are four and rows 3 to 7 are five, since right and bottom belong to the rect:
	// 20 pixels.
	EXPECT_EQ(InkCount(), 4 * 5);
	EXPECT_TRUE(IsColor(fSurface.ColorAt(2, 3), kBlack));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(5, 7), kBlack));
	// These three pixels lie one step beyond the right, bottom and left edges, so a fill of the
	// right size in a shifted place still fails.
	EXPECT_TRUE(IsColor(fSurface.ColorAt(6, 7), kWhite));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(5, 8), kWhite));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(1, 3), kWhite));
}

TEST_F(RasterizerTest, FillRectOfZeroWidthIsOneColumn)
{
	// With left equal to right, the inclusive edges leave column 4 alone, over rows 0 to 9.
	Draw().FillRect(BRect(4, 0, 4, 9));
	EXPECT_EQ(InkCount(), 10);
	EXPECT_TRUE(IsColor(fSurface.ColorAt(4, 9), kBlack));
}

TEST(RasterizerRounding, CoordinatesRoundToTheNearestPixelWithHalvesUp)
{
	struct Case {
		float value;
		int32 pixel;
	};
	// Halves go towards positive infinity, not away from zero: 1.5 gives 2 but -1.5 gives -1, and
	// -0.5 gives 0. Values too large for a pixel are held at kMaxCoordinate with their sign, and
	// NaN gives 0.
	const Case cases[] = {{0, 0}, {0.49f, 0}, {0.5f, 1}, {1.5f, 2}, {2.4999f, 2}, {-0.5f, 0},
		{-0.51f, -1}, {-1.5f, -1}, {-2.6f, -3}, {1e30f, kMaxCoordinate}, {-1e30f, -kMaxCoordinate},
		{std::numeric_limits<float>::quiet_NaN(), 0}};
	for (const Case& test : cases)
		EXPECT_EQ(RoundToPixel(test.value), test.pixel) << "for " << test.value;
}

TEST_F(RasterizerTest, FractionalRectsCoverTheRoundedPixels)
{
	// (1.4, 1.5, 3.49, 3.5) rounds to (1, 2, 3, 4).
	Draw().FillRect(BRect(1.4f, 1.5f, 3.49f, 3.5f));
	// The edges are rounded, not the size: 3.49 - 1.4 is only 2.09, yet columns 1, 2 and 3 are
	// painted.
	EXPECT_EQ(InkCount(), 3 * 3);
	EXPECT_TRUE(IsColor(fSurface.ColorAt(1, 2), kBlack));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(3, 4), kBlack));
	// The top of 1.5 rounds up to 2, so row 1 stays white.
	EXPECT_TRUE(IsColor(fSurface.ColorAt(1, 1), kWhite));
}

TEST_F(RasterizerTest, EmptyInvertedAndNotANumberRectsDrawNothing)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// The third rect is inverted by a fraction: its right edge of 2.4 rounds to 2, left of 3. The
	// last two hold a NaN, which RoundToPixel would turn into 0 and so into a drawable rect;
	// shapes therefore have to reject NaN before they round.
	const BRect rects[] = {BRect(5, 5, 4, 9), BRect(5, 5, 9, 4), BRect(3, 3, 2.4f, 3),
		BRect(nan, 0, 9, 9), BRect(0, 0, 9, nan)};
	for (const BRect& rect : rects) {
		Draw().FillRect(rect);
		Draw().StrokeRect(rect);
		Draw().FillRoundRect(rect, 2, 2);
		Draw().StrokeRoundRect(rect, 2, 2);
		Draw().FillEllipse(rect);
		Draw().StrokeEllipse(rect);
	}
	// Rounded, this would be a line from (0, 0) to (5, 5), so the NaN has to be noticed first here
	// as well.
	Draw().StrokeLine(BPoint(nan, 0), BPoint(5, 5));
	// The surface is not cleared between the calls above, so this one count covers all of them.
	EXPECT_EQ(InkCount(), 0);
}

TEST_F(RasterizerTest, StrokeRectDrawsTheOutlineOnTheEdges)
{
	// The outline uses the rect's own outermost pixels, columns 1 and 5 and rows 1 and 4, and
	// leaves the inside white.
	Draw().StrokeRect(BRect(1, 1, 5, 4));
	EXPECT_EQ(Ink(),
		"..........\n"
		".#####....\n"
		".#...#....\n"
		".#...#....\n"
		".#####....\n"
		"..........\n"
		"..........\n"
		"..........\n"
		"..........\n"
		"..........\n");
}

TEST_F(RasterizerTest, StrokeLineIncludesBothEndPointsInEitherDirection)
{
	struct Case {
		BPoint from;
		BPoint to;
		int32 pixels;
	};
	// A line has one pixel per step along its longer axis, both ends included: max(|dx|, |dy|) +
	// 1. From (1, 9) to (4, 0) that is max(3, 9) + 1 = 10, and a single point gives 1. The
	// fractional line is rounded first, to (1, 0) and (8, 2), which gives 7 + 1 = 8.
	const Case cases[] = {
		{BPoint(1, 2), BPoint(8, 2), 8},
		{BPoint(3, 0), BPoint(3, 9), 10},
		{BPoint(0, 0), BPoint(9, 9), 10},
		{BPoint(0, 0), BPoint(9, 3), 10},
		{BPoint(1, 9), BPoint(4, 0), 10},
		{BPoint(6, 6), BPoint(6, 6), 1},
		{BPoint(0.6f, 0.4f), BPoint(7.5f, 2.2f), 8},
	};
	for (const Case& test : cases) {
		for (bool reversed : {false, true}) {
			// A clean surface makes the count belong to this stroke alone. It has the same size as
			// before, so fClip still fits it.
			fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
			if (reversed)
				Draw().StrokeLine(test.to, test.from);
			else
				Draw().StrokeLine(test.from, test.to);
			EXPECT_EQ(InkCount(), test.pixels);
			int32 x0 = RoundToPixel(test.from.x);
			int32 y0 = RoundToPixel(test.from.y);
			int32 x1 = RoundToPixel(test.to.x);
			int32 y1 = RoundToPixel(test.to.y);
			EXPECT_TRUE(IsColor(fSurface.ColorAt(x0, y0), kBlack));
			EXPECT_TRUE(IsColor(fSurface.ColorAt(x1, y1), kBlack));
		}
	}
}

TEST_F(RasterizerTest, ALineAndItsReverseAreTheSamePixels)
{
	// The third line is steep, stepping along y, and the last one starts at its right end, so
	// neither the longer axis nor the order of the ends may change the pixels.
	const BPoint ends[][2] = {{BPoint(0, 0), BPoint(9, 4)}, {BPoint(0, 9), BPoint(9, 0)},
		{BPoint(2, 0), BPoint(7, 9)}, {BPoint(0, 1), BPoint(9, 2)}, {BPoint(9, 5), BPoint(0, 2)}};
	for (const auto& line : ends) {
		fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
		Draw().StrokeLine(line[0], line[1]);
		std::string forward = Ink();
		fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
		Draw().StrokeLine(line[1], line[0]);
		// Comparing pictures checks where the pixels are; equal counts could hide a shifted step.
		EXPECT_EQ(Ink(), forward);
	}
}

TEST_F(RasterizerTest, LinesStepOnePixelAtATime)
{
	// The row is x / 3 rounded to the nearest: columns 0 and 1 give row 0, 2 to 4 give row 1, 5 to
	// 7 give row 2, 8 and 9 give row 3. Each column gets one pixel because x is the longer axis.
	Draw().StrokeLine(BPoint(0, 0), BPoint(9, 3));
	EXPECT_EQ(Ink(),
		"##........\n"
		"..###.....\n"
		".....###..\n"
		"........##\n"
		"..........\n"
		"..........\n"
		"..........\n"
		"..........\n"
		"..........\n"
		"..........\n");
}

TEST_F(RasterizerTest, NothingOutsideTheClipChanges)
{
	// Two separate rects make the clip, with a gap between them. The line from (0, 9) to (9, 0)
	// passes through both, so it has to be cut into pieces rather than to one bounding box.
	fClip.Set(IntRect(2, 2, 6, 6));
	fClip.Include(IntRect(8, 0, 9, 1));
	Draw().FillRect(BRect(0, 0, 9, 9));
	Draw().StrokeLine(BPoint(0, 9), BPoint(9, 0));
	Draw().FillEllipse(BRect(-3, -3, 12, 12));
	for (int32 y = 0; y < 10; y++) {
		for (int32 x = 0; x < 10; x++) {
			// The first fill covers the whole surface, so each pixel inside the clip must be black
			// and the clip itself gives the expected picture.
			bool inside = fClip.Contains(x, y);
			EXPECT_TRUE(IsColor(fSurface.ColorAt(x, y), inside ? kBlack : kWhite))
				<< "at " << x << ", " << y;
		}
	}
}

TEST_F(RasterizerTest, AnEmptyClipLetsNothingThrough)
{
	// An empty clip means that nothing may be painted, not that clipping is off.
	fClip.MakeEmpty();
	Draw().FillRect(BRect(0, 0, 9, 9));
	Draw().StrokeLine(BPoint(0, 0), BPoint(9, 9));
	EXPECT_EQ(InkCount(), 0);
}

TEST_F(RasterizerTest, ShapesReachingOutsideTheSurfaceDrawOnlyTheirInsidePart)
{
	// A clip larger than the surface is cut to it.
	fClip.Set(IntRect(-100, -100, 100, 100));
	Draw().FillRect(BRect(-5, -5, 2, 1));
	// Only columns 0 to 2 and rows 0 to 1 of the rect lie on the surface.
	EXPECT_EQ(InkCount(), 3 * 2);
	// Row 8 is still white here, so the visible part of the line adds a full row of 10 to the 6
	// pixels already there.
	Draw().StrokeLine(BPoint(-1e9f, 8), BPoint(1e9f, 8));
	EXPECT_EQ(InkCount(), 3 * 2 + 10);
	// The ellipse is so large that the whole surface lies inside it; the arithmetic must survive
	// radii of about 1e8.
	Draw().FillEllipse(BRect(-1e8f, -1e8f, 1e8f, 1e8f));
	EXPECT_EQ(InkCount(), 100);
}

TEST_F(RasterizerTest, RoundCornersCutAlongQuarterEllipses)
{
	// The picture agrees with testing pixel centres against a quarter ellipse centred at (2, 2).
	// Pixel (0, 0) has its centre 1.5 away on both axes, and 2.25 + 2.25 = 4.5 is over 2 * 2, so
	// it is cut; its neighbour (1, 0) gives 0.25 + 2.25 = 2.5 and stays.
	Draw().FillRoundRect(BRect(0, 0, 9, 9), 2, 2);
	EXPECT_EQ(Ink(),
		".########.\n"
		"##########\n"
		"##########\n"
		"##########\n"
		"##########\n"
		"##########\n"
		"##########\n"
		"##########\n"
		"##########\n"
		".########.\n");
}

TEST_F(RasterizerTest, StrokeRoundRectFollowsTheCorners)
{
	// The radii differ, 4 across and 3 down, so swapping them would change the picture. The top
	// row starts at column 2, the next at 1, and from the third on the sides are straight.
	Draw().StrokeRoundRect(BRect(0, 0, 9, 6), 4, 3);
	EXPECT_EQ(Ink(),
		"..######..\n"
		".#......#.\n"
		"#........#\n"
		"#........#\n"
		"#........#\n"
		".#......#.\n"
		"..######..\n"
		"..........\n"
		"..........\n"
		"..........\n");
}

TEST_F(RasterizerTest, HugeRadiiStayInsideTheRectAndGiveTheEllipse)
{
	// The rect is 8 x 5 pixels, so radii of 1000 have to be cut to half of that, 4 and 2.5. The
	// corners then meet and leave an ellipse.
	Draw().FillRoundRect(BRect(1, 2, 8, 6), 1000, 1000);
	std::string rounded = Ink();
	for (int32 y = 0; y < 10; y++) {
		for (int32 x = 0; x < 10; x++) {
			if (!IntRect(1, 2, 8, 6).Contains(x, y)) {
				EXPECT_TRUE(IsColor(fSurface.ColorAt(x, y), kWhite)) << "at " << x << ", " << y;
			}
		}
	}
	fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
	Draw().FillEllipse(BRect(1, 2, 8, 6));
	EXPECT_EQ(Ink(), rounded);

	fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
	// The outline must follow the same limit as the fill, here with radii far beyond the
	// coordinates in use.
	Draw().StrokeRoundRect(BRect(1, 2, 8, 6), 1e9f, 1e9f);
	rounded = Ink();
	fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
	Draw().StrokeEllipse(BRect(1, 2, 8, 6));
	EXPECT_EQ(Ink(), rounded);
}

TEST_F(RasterizerTest, ZeroOrNegativeRadiiGiveThePlainRect)
{
	// One zero radius is enough to make the corners square, whatever the other one is: all 8 * 8
	// pixels are painted.
	Draw().FillRoundRect(BRect(1, 1, 8, 8), 0, 3);
	EXPECT_EQ(InkCount(), 64);
	// This outline runs one pixel outside the fill above, so black corners can only come from this
	// call.
	Draw().StrokeRoundRect(BRect(0, 0, 9, 9), -4, -4);
	EXPECT_TRUE(IsColor(fSurface.ColorAt(0, 0), kBlack));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(9, 9), kBlack));
}

TEST_F(RasterizerTest, EllipseFitsItsRectPixels)
{
	// A pixel belongs to the ellipse when its centre does. In row 0 the centre is 4.5 above the
	// middle of a circle of radius 5, which leaves sqrt(25 - 20.25), about 2.18, to each side:
	// columns 3 to 6.
	Draw().FillEllipse(BRect(0, 0, 9, 9));
	EXPECT_EQ(Ink(),
		"...####...\n"
		".########.\n"
		".########.\n"
		"##########\n"
		"##########\n"
		"##########\n"
		"##########\n"
		".########.\n"
		".########.\n"
		"...####...\n");
}

TEST_F(RasterizerTest, EllipsesAreSymmetricAndTouchEveryEdge)
{
	// The boxes mix odd and even sizes with the thin cases: one column, two rows, 2 x 2 and a
	// single pixel, where an ellipse could easily vanish or lose its symmetry.
	const IntRect boxes[] = {IntRect(0, 0, 9, 9), IntRect(1, 2, 9, 6), IntRect(3, 0, 3, 9),
		IntRect(0, 4, 9, 5), IntRect(2, 2, 3, 3), IntRect(0, 0, 6, 8), IntRect(4, 4, 4, 4)};
	for (const IntRect& box : boxes) {
		for (bool stroke : {false, true}) {
			fSurface = FilledSurface(10, 10, B_RGB32, kWhite);
			BRect rect(box.left, box.top, box.right, box.bottom);
			if (stroke)
				Draw().StrokeEllipse(rect);
			else
				Draw().FillEllipse(rect);
			EXPECT_TRUE(IsSymmetric(fSurface, box)) << Ink();
			bool top = false, bottom = false, left = false, right = false;
			for (int32 i = 0; i < 10; i++) {
				// One black pixel on an edge is enough to set its flag. The scan crosses the whole
				// surface, and the loop below rules out ink beyond the box.
				top = top || SameColor(fSurface.ColorAt(i, box.top), kBlack);
				bottom = bottom || SameColor(fSurface.ColorAt(i, box.bottom), kBlack);
				left = left || SameColor(fSurface.ColorAt(box.left, i), kBlack);
				right = right || SameColor(fSurface.ColorAt(box.right, i), kBlack);
			}
			EXPECT_TRUE(top && bottom && left && right) << Ink();
			for (int32 y = 0; y < 10; y++) {
				for (int32 x = 0; x < 10; x++) {
					if (!box.Contains(x, y)) {
						EXPECT_TRUE(IsColor(fSurface.ColorAt(x, y), kWhite));
					}
				}
			}
		}
	}
}

TEST_F(RasterizerTest, StrokeEllipseIsTheFillsPixelsWithANeighbourOutside)
{
	const BRect rect(0, 1, 9, 7);
	Draw().FillEllipse(rect);
	Surface filled = FilledSurface(10, 10, B_RGB32, kWhite);
	// Keeps the fill in `filled` and puts the clean surface into fSurface, so the stroke is drawn
	// alone and can be compared with it.
	std::swap(filled, fSurface);
	Draw().StrokeEllipse(rect);
	// May be asked about x = -1 or x = 10: ColorAt gives clear black with alpha 0 outside the
	// surface, which differs from kBlack, so the ellipse's pixels in columns 0 and 9 count as
	// edge.
	auto inFill = [&](int32 x, int32 y) { return SameColor(filled.ColorAt(x, y), kBlack); };
	for (int32 y = 0; y < 10; y++) {
		for (int32 x = 0; x < 10; x++) {
			// Only the four direct neighbours count; a pixel whose sole gap is diagonal is not
			// part of the outline.
			bool edge = inFill(x, y) &&
				(!inFill(x - 1, y) || !inFill(x + 1, y) || !inFill(x, y - 1) || !inFill(x, y + 1));
			EXPECT_EQ(SameColor(fSurface.ColorAt(x, y), kBlack), edge) << "at " << x << ", " << y;
		}
	}
}

TEST_F(RasterizerTest, EveryPixelOfAShapeIsPaintedOnce)
{
	// Inverting twice restores the surface only when no pixel is painted twice in one call.
	fSurface = FilledSurface(10, 10, B_RGB32, make_color(10, 200, 30));
	fState.mode = B_OP_INVERT;
	for (int32 pass = 0; pass < 2; pass++) {
		Draw().StrokeRoundRect(BRect(0, 0, 9, 8), 3, 3);
		Draw().StrokeEllipse(BRect(1, 1, 8, 8));
		Draw().StrokeLine(BPoint(0, 9), BPoint(9, 0));
		Draw().StrokeRect(BRect(2, 2, 2, 7));
	}
	EXPECT_EQ(CountOtherThan(fSurface, make_color(10, 200, 30)), 0);

	Draw().StrokeEllipse(BRect(1, 1, 8, 8));
	// One inversion turns (10, 200, 30) into 255 minus each part; a second one on the same pixel
	// would bring the old colour back.
	EXPECT_TRUE(IsColor(fSurface.ColorAt(1, 4), make_color(245, 55, 225)));
}

TEST_F(RasterizerTest, FillRegionPaintsEachOfItsRects)
{
	ClipList region(IntRect(0, 0, 1, 1));
	region.Include(IntRect(5, 5, 9, 5));
	region.Include(IntRect(0, 0, 2, 0));
	Draw().FillRegion(region);
	// The third rect overlaps the first in two pixels and adds only (2, 0), hence 4 + 5 + 1.
	EXPECT_EQ(InkCount(), 4 + 5 + 1);
	EXPECT_TRUE(IsColor(fSurface.ColorAt(2, 0), kBlack));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(9, 5), kBlack));
}

TEST_F(RasterizerTest, MixedPatternIsACheckerboardAlignedToTheSurface)
{
	fState.fillPattern = B_MIXED_COLORS;
	fState.lowColor = make_color(255, 0, 0);
	Draw().FillRect(BRect(1, 1, 4, 2));
	// Bit 7 - (x & 7) of pattern row y & 7: 0xaa on even rows sets even columns, 0x55 on odd
	// rows odd columns.
	EXPECT_TRUE(IsColor(fSurface.ColorAt(1, 1), kBlack));
	// Row 1 uses 0x55, binary 01010101: x = 1 reads bit 6, which is set and gives the high colour,
	// while x = 2 reads bit 5, which is clear and gives the low one.
	EXPECT_TRUE(IsColor(fSurface.ColorAt(2, 1), make_color(255, 0, 0)));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(1, 2), make_color(255, 0, 0)));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(2, 2), kBlack));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(0, 0), kWhite));
}

TEST_F(RasterizerTest, SolidLowPatternFillsWithTheLowColour)
{
	fState.fillPattern = B_SOLID_LOW;
	fState.lowColor = make_color(1, 2, 3);
	// A rect with equal corners is exactly one pixel.
	Draw().FillRect(BRect(0, 0, 0, 0));
	EXPECT_TRUE(IsColor(fSurface.ColorAt(0, 0), make_color(1, 2, 3)));
}

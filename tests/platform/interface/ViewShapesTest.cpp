// The pixel rules of arcs, triangles, polygons, curves, shapes, wide pens and gradient fills.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GradientLinear.h>
#include <GradientRadial.h>
#include <Polygon.h>
#include <Shape.h>

#include "BitmapCanvas.h"

namespace {

// Turns the canvas into text, so that one string comparison covers a whole area and a failure
// prints a readable picture. Drawn leaves its result on the canvas, so At and Count can examine it
// after the call.
class ViewShapesTest : public BitmapCanvas {
protected:
	// The canvas as rows of '#' (black) and '.' (anything else), from (left, top) to
	// (right, bottom).
	std::string Ink(int32 left, int32 top, int32 right, int32 bottom) const
	{
		std::string picture;
		for (int32 y = top; y <= bottom; y++) {
			// Both ends are included, and a pixel that is only nearly black becomes '.', just like
			// a white one.
			for (int32 x = left; x <= right; x++)
				picture += At(x, y) == kBlack ? '#' : '.';
			picture += '\n';
		}
		return picture;
	}

	// Each row of the full picture is 20 characters and a newline, so pixel (x, y) is found at
	// index y * 21 + x. Tests that index into a picture rely on this.
	std::string Ink() const { return Ink(0, 0, 19, 19); }

	// What `draw` leaves on a fresh white canvas, with the view's state reset.
	std::string Drawn(const std::function<void(BView*)>& draw)
	{
		Clear(kWhite);
		// Tests call this repeatedly on one view; without the reset, a pen size or line mode set
		// by one drawing would carry over into the next.
		fView->SetPenSize(1);
		fView->SetLineMode(B_BUTT_CAP, B_MITER_JOIN);
		fView->SetFillRule(B_NONZERO);
		fView->SetDrawingMode(B_OP_COPY);
		draw(fView);
		return Ink();
	}
};

} // namespace

TEST_F(ViewShapesTest, FilledTriangleCoversItsEdges)
{
	// The slanted edge runs through pixels where x + y = 10 and belongs to the fill: row 2 has
	// seven pixels, each following row has one fewer, and row 8 has one.
	fView->FillTriangle(BPoint(2, 2), BPoint(8, 2), BPoint(2, 8));
	EXPECT_EQ(Ink(1, 1, 9, 9),
		".........\n"
		".#######.\n"
		".######..\n"
		".#####...\n"
		".####....\n"
		".###.....\n"
		".##......\n"
		".#.......\n"
		".........\n");
}

TEST_F(ViewShapesTest, FilledShapesEqualTheirRectangleOrEllipse)
{
	// Holds two drawings that must give identical pixels, and a name to identify the pair when
	// they don't.
	struct Case {
		const char* name;
		std::function<void(BView*)> shape;
		std::function<void(BView*)> same;
	};
	const BPoint corners[4] = {BPoint(3, 4), BPoint(12, 4), BPoint(12, 9), BPoint(3, 9)};
	// Some pairs rest on arithmetic: a centre of (9, 9) with radii 6 and 4 spans 3 to 15 across
	// and 5 to 13 down, and going from 90 by -90 degrees sweeps the same quarter as going from 0
	// by 90.
	const std::vector<Case> cases = {
		{"polygon of a rectangle", [&](BView* v) { v->FillPolygon(corners, 4); },
			[](BView* v) { v->FillRect(BRect(3, 4, 12, 9)); }},
		{"closed polygon stroke of a rectangle", [&](BView* v) { v->StrokePolygon(corners, 4); },
			[](BView* v) { v->StrokeRect(BRect(3, 4, 12, 9)); }},
		{"shape of a rectangle",
			[](BView* v) {
				BShape shape;
				shape.MoveTo(BPoint(3, 4));
				shape.LineTo(BPoint(12, 4));
				shape.LineTo(BPoint(12, 9));
				shape.LineTo(BPoint(3, 9));
				// Close joins the last corner to the first, which completes the rectangle's left
				// edge.
				shape.Close();
				v->FillShape(&shape);
			},
			[](BView* v) { v->FillRect(BRect(3, 4, 12, 9)); }},
		{"full pie", [](BView* v) { v->FillArc(BRect(2, 3, 16, 12), 10, 360); },
			[](BView* v) { v->FillEllipse(BRect(2, 3, 16, 12)); }},
		{"full arc", [](BView* v) { v->StrokeArc(BRect(2, 3, 16, 12), 0, 360); },
			[](BView* v) { v->StrokeEllipse(BRect(2, 3, 16, 12)); }},
		{"arc around a centre", [](BView* v) { v->FillArc(BPoint(9, 9), 6, 4, 0, 90); },
			[](BView* v) { v->FillArc(BRect(3, 5, 15, 13), 0, 90); }},
		{"clockwise arc", [](BView* v) { v->FillArc(BRect(2, 2, 17, 17), 90, -90); },
			[](BView* v) { v->FillArc(BRect(2, 2, 17, 17), 0, 90); }},
		{"straight curve",
			[](BView* v) {
				// The control points are evenly spaced, each (5, 4) from the one before, so the
				// curve is a straight line from (1, 2) to (16, 14).
				BPoint points[4] = {BPoint(1, 2), BPoint(6, 6), BPoint(11, 10), BPoint(16, 14)};
				v->StrokeBezier(points);
			},
			[](BView* v) { v->StrokeLine(BPoint(1, 2), BPoint(16, 14)); }},
		{"fractional corners round to pixels",
			[](BView* v) {
				// 2.4 rounds to 2 and 10.6 to 11, which gives the corners of the triangle it is
				// compared with.
				const BPoint points[3] = {
					BPoint(2.4f, 2.4f), BPoint(10.6f, 2.4f), BPoint(2.4f, 10.6f)};
				v->FillPolygon(points, 3);
			},
			[](BView* v) { v->FillTriangle(BPoint(2, 2), BPoint(11, 2), BPoint(2, 11)); }},
	};
	for (const Case& test : cases) {
		// Drawn clears the canvas first, so the order in which the two arguments are evaluated
		// doesn't matter.
		EXPECT_EQ(Drawn(test.shape), Drawn(test.same)) << test.name;
		// Two blank pictures would also be equal, so the shape is compared with an empty drawing
		// as well.
		EXPECT_NE(Drawn(test.shape), Drawn([](BView*) {})) << test.name << " draws nothing";
	}
}

TEST_F(ViewShapesTest, QuarterPieHoldsTheCentreAndBothEdges)
{
	// Angles start at the right and run counterclockwise, so this quarter goes from (10, 5) up to
	// (5, 0) around the centre (5, 5). Pixels just left of the centre or below it stay white.
	fView->FillArc(BRect(0, 0, 10, 10), 0, 90);
	EXPECT_EQ(At(5, 5), kBlack);
	EXPECT_EQ(At(10, 5), kBlack);
	EXPECT_EQ(At(5, 0), kBlack);
	EXPECT_EQ(At(8, 3), kBlack);
	EXPECT_EQ(At(4, 5), kWhite);
	EXPECT_EQ(At(5, 6), kWhite);
	EXPECT_EQ(At(3, 8), kWhite);
}

TEST_F(ViewShapesTest, ArcsBeyondHalfATurnLeaveOutOnlyTheirGap)
{
	// The pie runs from 45 to 315 degrees, so its top, left and bottom are filled, along with the
	// centre.
	fView->FillArc(BRect(0, 0, 18, 18), 45, 270);
	// The gap is the quarter around 0 degrees: the right side.
	EXPECT_EQ(At(17, 9), kWhite);
	EXPECT_EQ(At(1, 9), kBlack);
	EXPECT_EQ(At(9, 1), kBlack);
	EXPECT_EQ(At(9, 17), kBlack);
	EXPECT_EQ(At(9, 9), kBlack);
}

TEST_F(ViewShapesTest, StrokesPaintSharedPixelsOnce)
{
	// In B_OP_INVERT a pixel painted twice would come back white.
	fView->SetDrawingMode(B_OP_INVERT);
	// The path crosses itself at (7, 5), and its last point repeats the first. It is stroked as
	// open, so (2, 2) is shared by the first and last segments without a closing edge being added.
	const BPoint zigzag[5] = {
		BPoint(2, 2), BPoint(12, 2), BPoint(2, 8), BPoint(12, 8), BPoint(2, 2)};
	fView->StrokePolygon(zigzag, 5, false);
	// The curve slows to a standstill halfway, at about (10, 11), so successive steps along it can
	// land on the same pixel there.
	BPoint curve[4] = {BPoint(2, 15), BPoint(18, 10), BPoint(2, 10), BPoint(18, 15)};
	fView->StrokeBezier(curve);
	fView->SetPenSize(3);
	fView->SetLineMode(B_ROUND_CAP, B_ROUND_JOIN);
	// With a wide pen, the two segments and the round join overlap around (17, 6). The three
	// strokes stay clear of one another, because an overlap between separate calls would rightly
	// invert back to white.
	const BPoint corner[3] = {BPoint(15, 2), BPoint(17, 6), BPoint(15, 8)};
	fView->StrokePolygon(corner, 3, false);
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 20; x++)
			EXPECT_TRUE(At(x, y) == kBlack || At(x, y) == kWhite) << x << ", " << y;
	}
	// These pixels are where parts of one stroke meet: the shared start and end, a corner, the
	// crossing and the wide join. An even number of paintings would leave them white.
	EXPECT_EQ(At(2, 2), kBlack);
	EXPECT_EQ(At(12, 8), kBlack);
	EXPECT_EQ(At(7, 5), kBlack);
	EXPECT_EQ(At(17, 6), kBlack);
}

TEST_F(ViewShapesTest, OpenPolygonLeavesOutTheClosingEdge)
{
	const BPoint points[3] = {BPoint(2, 2), BPoint(12, 2), BPoint(12, 12)};
	fView->StrokePolygon(points, 3, false);
	// (7, 7) lies on the diagonal from (12, 12) back to (2, 2), the edge that exists only when the
	// polygon is closed.
	EXPECT_EQ(At(7, 7), kWhite);
	fView->StrokePolygon(points, 3, true);
	EXPECT_EQ(At(7, 7), kBlack);
}

TEST_F(ViewShapesTest, FillRulesDecideNestedContours)
{
	BShape shape;
	// The insets give squares from 2 to 17 and from 6 to 13 in a single shape.
	for (float inset : {2.0f, 6.0f}) {
		// Both squares run the same way round.
		shape.MoveTo(BPoint(inset, inset));
		shape.LineTo(BPoint(19 - inset, inset));
		shape.LineTo(BPoint(19 - inset, 19 - inset));
		shape.LineTo(BPoint(inset, 19 - inset));
		shape.Close();
	}
	fView->FillShape(&shape);
	// The contours wind the same way, so the count at the centre is 2. That is not zero, so the
	// default rule fills it.
	EXPECT_EQ(At(9, 9), kBlack);
	Clear(kWhite);
	fView->SetFillRule(B_EVEN_ODD);
	EXPECT_EQ(fView->FillRule(), B_EVEN_ODD);
	fView->FillShape(&shape);
	// Under the even-odd rule a count of 2 is outside, which leaves a hole. (4, 9) lies between
	// the squares, has a count of 1 and stays filled.
	EXPECT_EQ(At(9, 9), kWhite);
	EXPECT_EQ(At(4, 9), kBlack);
	// The inner contour's edges belong to the fill.
	EXPECT_EQ(At(6, 9), kBlack);
}

TEST_F(ViewShapesTest, WideLinesEndByTheirCap)
{
	struct Case {
		cap_mode cap;
		float penSize;
		const char* picture;
	};
	// The line covers 8 columns. A butt cap adds none, a square cap with pen 3 adds one at each
	// end, and a round cap with pen 5 adds two. Pen 2.5 draws three rows and 1.4 draws one, whose
	// square cap adds nothing.
	const Case cases[] = {
		{B_BUTT_CAP, 3,
			"..............\n"
			"..............\n"
			"...########...\n"
			"...########...\n"
			"...########...\n"
			"..............\n"
			"..............\n"},
		{B_SQUARE_CAP, 3,
			"..............\n"
			"..............\n"
			"..##########..\n"
			"..##########..\n"
			"..##########..\n"
			"..............\n"
			"..............\n"},
		{B_ROUND_CAP, 5,
			"..............\n"
			"..##########..\n"
			".############.\n"
			".############.\n"
			".############.\n"
			"..##########..\n"
			"..............\n"},
		{B_BUTT_CAP, 2.5f,
			"..............\n"
			"..............\n"
			"...########...\n"
			"...########...\n"
			"...########...\n"
			"..............\n"
			"..............\n"},
		{B_SQUARE_CAP, 1.4f,
			"..............\n"
			"..............\n"
			"..............\n"
			"...########...\n"
			"..............\n"
			"..............\n"
			"..............\n"},
	};
	for (const Case& test : cases) {
		// The returned picture is dropped because the checks below read the canvas directly.
		Drawn([&](BView* v) {
			v->SetPenSize(test.penSize);
			v->SetLineMode(test.cap, B_MITER_JOIN);
			v->StrokeLine(BPoint(5, 10), BPoint(12, 10));
		});
		// The window starts at (2, 7), so the line from (5, 10) to (12, 10) appears in picture
		// columns 3 to 10 of row 3.
		EXPECT_EQ(Ink(2, 7, 15, 13), test.picture)
			<< "cap " << test.cap << ", pen " << test.penSize;
		// Nothing else is drawn.
		const std::string picture = test.picture;
		// Count looks at the whole canvas, so ink outside the compared window makes the two
		// numbers differ.
		EXPECT_EQ(Count(kBlack), std::count(picture.begin(), picture.end(), '#'));
	}
}

TEST_F(ViewShapesTest, WideLinesAreTheSameAcrossAndDown)
{
	for (cap_mode cap : {B_BUTT_CAP, B_ROUND_CAP, B_SQUARE_CAP}) {
		// Even widths matter most here: they can't be centred on a pixel row, so the extra row
		// must fall on the matching side in both directions.
		for (float pen : {2.0f, 3.0f, 4.0f, 6.0f}) {
			std::string across = Drawn([&](BView* v) {
				v->SetPenSize(pen);
				v->SetLineMode(cap, B_MITER_JOIN);
				v->StrokeLine(BPoint(5, 9), BPoint(14, 9));
			});
			std::string down = Drawn([&](BView* v) {
				v->SetPenSize(pen);
				v->SetLineMode(cap, B_MITER_JOIN);
				// This is the horizontal line with x and y swapped, so its picture should be the
				// other one mirrored about the diagonal.
				v->StrokeLine(BPoint(9, 5), BPoint(9, 14));
			});
			std::string transposed;
			// Row x of the result is read down column x of the vertical picture. The newline is
			// added by hand because the index steps over the ones in the source.
			for (int32 x = 0; x < 20; x++) {
				for (int32 y = 0; y < 20; y++)
					transposed += down[size_t(y * 21 + x)];
				transposed += '\n';
			}
			EXPECT_EQ(across, transposed) << "cap " << cap << ", pen " << pen;
			// Swapping the end points must not move the uneven side of an even pen.
			std::string reversed = Drawn([&](BView* v) {
				v->SetPenSize(pen);
				v->SetLineMode(cap, B_MITER_JOIN);
				v->StrokeLine(BPoint(14, 9), BPoint(5, 9));
			});
			EXPECT_EQ(across, reversed) << "cap " << cap << ", pen " << pen;
		}
	}
}

TEST_F(ViewShapesTest, WideRectangleCornersFollowTheJoin)
{
	struct Case {
		join_mode join;
		Rgb corner;
	};
	// Pen 5 reaches two pixels beyond the outline, so the outermost corners are (2, 2) and (17,
	// 17). Only a mitre fills them; (3, 3), one pixel further in, is black for all three joins.
	const Case cases[] = {{B_MITER_JOIN, kBlack}, {B_BEVEL_JOIN, kWhite}, {B_ROUND_JOIN, kWhite}};
	for (const Case& test : cases) {
		Drawn([&](BView* v) {
			v->SetPenSize(5);
			v->SetLineMode(B_BUTT_CAP, test.join);
			v->StrokeRect(BRect(4, 4, 15, 15));
		});
		EXPECT_EQ(At(2, 2), test.corner) << "join " << test.join;
		EXPECT_EQ(At(17, 17), test.corner) << "join " << test.join;
		EXPECT_EQ(At(3, 3), kBlack) << "join " << test.join;
		// The band is five pixels across, centred on the one-pixel outline.
		EXPECT_EQ(At(9, 2), kBlack);
		EXPECT_EQ(At(9, 6), kBlack);
		EXPECT_EQ(At(9, 1), kWhite);
		EXPECT_EQ(At(9, 7), kWhite);
		EXPECT_EQ(At(17, 9), kBlack);
		EXPECT_EQ(At(18, 9), kWhite);
		EXPECT_EQ(At(9, 9), kWhite);
	}
	Drawn([&](BView* v) {
		v->SetPenSize(3);
		v->StrokeRect(BRect(4, 4, 15, 15));
	});
	// Pen 3 covers 3 to 16 on the outside, 14 pixels, and leaves 6 to 13 empty inside, 8 pixels.
	// The count includes full corners because Drawn resets the join to mitre.
	EXPECT_EQ(Count(kBlack), 14 * 14 - 8 * 8);
}

TEST_F(ViewShapesTest, MiterLimitBevelsSharpCorners)
{
	// Each leg runs 5 across and 14 down, so the mitre at the top is 1 / sin(half the angle),
	// about 2.97 times the pen width. A limit of 10 allows that, while 1.5 turns the corner into a
	// bevel.
	const BPoint spike[3] = {BPoint(4, 17), BPoint(9, 3), BPoint(14, 17)};
	std::string mitred = Drawn([&](BView* v) {
		v->SetPenSize(3);
		v->SetLineMode(B_BUTT_CAP, B_MITER_JOIN, 10);
		v->StrokePolygon(spike, 3, false);
	});
	std::string limited = Drawn([&](BView* v) {
		v->SetPenSize(3);
		v->SetLineMode(B_BUTT_CAP, B_MITER_JOIN, 1.5f);
		v->StrokePolygon(spike, 3, false);
	});
	std::string bevelled = Drawn([&](BView* v) {
		v->SetPenSize(3);
		v->SetLineMode(B_BUTT_CAP, B_BEVEL_JOIN);
		v->StrokePolygon(spike, 3, false);
	});
	EXPECT_NE(mitred, bevelled);
	EXPECT_EQ(limited, bevelled);
	// The mitre's tip lies above the corner.
	EXPECT_EQ(mitred[size_t(0 * 21 + 9)], '#');
	// Index 0 * 21 + 9 is pixel (9, 0), three rows above the corner at (9, 3); the bevel doesn't
	// reach that far.
	EXPECT_EQ(bevelled[size_t(0 * 21 + 9)], '.');
}

TEST_F(ViewShapesTest, LineModeIsKept)
{
	// The first four checks pin the defaults of a new view, before any setter is called.
	EXPECT_EQ(fView->LineCapMode(), B_BUTT_CAP);
	EXPECT_EQ(fView->LineJoinMode(), B_MITER_JOIN);
	EXPECT_EQ(fView->LineMiterLimit(), B_DEFAULT_MITER_LIMIT);
	EXPECT_EQ(fView->FillRule(), B_NONZERO);
	fView->SetLineMode(B_ROUND_CAP, B_BEVEL_JOIN, 4);
	EXPECT_EQ(fView->LineCapMode(), B_ROUND_CAP);
	EXPECT_EQ(fView->LineJoinMode(), B_BEVEL_JOIN);
	EXPECT_EQ(fView->LineMiterLimit(), 4);
	// 42 is neither fill rule, and the view must report B_NONZERO afterwards instead of keeping
	// the unknown value.
	fView->SetFillRule(42);
	EXPECT_EQ(fView->FillRule(), B_NONZERO);
}

TEST_F(ViewShapesTest, WideEllipseIsARingAroundItsOutline)
{
	std::string ring = Drawn([](BView* v) {
		v->SetPenSize(3);
		v->StrokeEllipse(BRect(3, 3, 16, 16));
	});
	// The pen reaches one pixel to either side of the outline at row 3, so rows 2 to 4 are black
	// and rows 1 and 5 are not.
	EXPECT_EQ(At(9, 2), kBlack);
	EXPECT_EQ(At(9, 4), kBlack);
	EXPECT_EQ(At(9, 1), kWhite);
	EXPECT_EQ(At(9, 5), kWhite);
	EXPECT_EQ(At(9, 9), kWhite);
	// Symmetric about both axes of the box.
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 20; x++) {
			// The box from 3 to 16 has its middle at 9.5, so column x mirrors to 19 - x, and rows
			// do the same.
			EXPECT_EQ(At(x, y), At(19 - x, y)) << x << ", " << y;
			EXPECT_EQ(At(x, y), At(x, 19 - y)) << x << ", " << y;
		}
	}
}

TEST_F(ViewShapesTest, LinearGradientRunsFromStartToEnd)
{
	BGradientLinear gradient(BPoint(0, 0), BPoint(19, 0));
	gradient.AddColor({0, 0, 0, 255}, 0);
	gradient.AddColor({255, 255, 255, 255}, 255);
	fView->FillRect(BRect(0, 0, 19, 19), gradient);
	EXPECT_EQ(At(0, 5), kBlack);
	EXPECT_EQ(At(19, 5), kWhite);
	// The ramp climbs 255 over 19 steps, about 13 per column, so neighbouring columns must differ
	// even after rounding. Rows 5 and 17 agree because the gradient runs purely across.
	for (int32 x = 1; x < 20; x++) {
		EXPECT_GT(At(x, 5).red, At(x - 1, 5).red) << x;
		EXPECT_EQ(At(x, 5), At(x, 17)) << x;
	}
}

TEST_F(ViewShapesTest, GradientHoldsItsEndColoursAndMixesBetweenStops)
{
	BGradientLinear gradient(BPoint(5, 0), BPoint(14, 0));
	// Stops out of order: the fill sorts them.
	gradient.AddColor({0, 0, 255, 255}, 255);
	gradient.AddColor({255, 0, 0, 255}, 0);
	gradient.AddColor({0, 255, 0, 255}, 127.5f);
	fView->FillRect(BRect(0, 0, 19, 0), gradient);
	// Columns before 5 and after 14 lie outside the gradient's line and take the nearest end
	// colour.
	EXPECT_EQ(At(0, 0), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(5, 0), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(14, 0), (Rgb{0, 0, 255}));
	EXPECT_EQ(At(19, 0), (Rgb{0, 0, 255}));
	// Column 8 is 3/9 of the way along, which is 85 on the 0 to 255 scale. That is before the
	// green stop at 127.5, so red and green mix and blue has no part.
	EXPECT_EQ(At(8, 0).blue, 0);
	EXPECT_GT(At(8, 0).green, 0);
	EXPECT_GT(At(8, 0).red, 0);
	// Only the filled row changes.
	EXPECT_EQ(At(8, 1), kWhite);
}

TEST_F(ViewShapesTest, RadialGradientGrowsWithDistance)
{
	// The radius of 8 puts the last stop at (10, 2) and (2, 10), both exactly 8 from the centre.
	// (14, 10) and (10, 14) are both 4 away and so must match.
	BGradientRadial gradient(BPoint(10, 10), 8);
	gradient.AddColor({255, 0, 0, 255}, 0);
	gradient.AddColor({0, 0, 0, 255}, 255);
	fView->FillEllipse(BRect(0, 0, 19, 19), gradient);
	EXPECT_EQ(At(10, 10), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(10, 2), kBlack);
	EXPECT_EQ(At(2, 10), kBlack);
	EXPECT_EQ(At(14, 10), At(10, 14));
	EXPECT_GT(At(12, 10).red, At(14, 10).red);
	// The ellipse's shape still decides which pixels change.
	EXPECT_EQ(At(0, 0), kWhite);
}

TEST_F(ViewShapesTest, ShapesOutsideTheViewAndNullArgumentsDrawNothing)
{
	const BPoint far[3] = {BPoint(100, 100), BPoint(140, 100), BPoint(120, 130)};
	fView->FillPolygon(far, 3);
	// A bare nullptr could mean either a point array or a BPolygon, so the cast picks the overload
	// under test.
	fView->FillPolygon(static_cast<const BPoint*>(nullptr), 3);
	// The points are valid here, but a count of 0 leaves no polygon to fill.
	fView->FillPolygon(far, 0);
	fView->StrokePolygon(static_cast<const BPolygon*>(nullptr));
	fView->FillShape(nullptr);
	fView->StrokeBezier(nullptr);
	// This shape is a valid object without any segments, unlike the null shape above.
	BShape empty;
	fView->FillShape(&empty);
	fView->StrokeShape(&empty);
	fView->FillArc(BRect(5, 5, 2, 2), 0, 90);
	EXPECT_EQ(Count(kWhite), 400);
}

TEST_F(ViewShapesTest, HugePensAndCoordinatesStayWithinTheView)
{
	// Values of this size don't fit in an int32, so they have to be limited before they become
	// pixel positions.
	fView->SetPenSize(1e30f);
	fView->SetLineMode(B_ROUND_CAP, B_ROUND_JOIN);
	fView->StrokeLine(BPoint(-1e30f, 5), BPoint(1e30f, 5));
	// The pen is far wider than the canvas, so the clipped stroke covers all 400 pixels.
	EXPECT_EQ(Count(kBlack), 400);
	Clear(kWhite);
	fView->SetPenSize(1);
	// The coordinates are close to the largest float; the distance between two corners, 6e38,
	// would overflow to infinity in float arithmetic.
	const BPoint far[3] = {BPoint(-3e38f, -3e38f), BPoint(3e38f, 0), BPoint(0, 3e38f)};
	fView->FillPolygon(far, 3);
	fView->StrokePolygon(far, 3);
	BPoint curve[4] = {BPoint(-1e20f, 0), BPoint(1e20f, 1e20f), BPoint(5, 5), BPoint(9, 9)};
	fView->StrokeBezier(curve);
	// The triangle surrounds the origin, so its fill covers this pixel, and the curve also ends
	// here.
	EXPECT_EQ(At(9, 9), kBlack);
}

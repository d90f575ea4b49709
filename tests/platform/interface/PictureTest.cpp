// Pictures: recorded calls draw nothing, and drawn again they give what direct drawing gives.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <GradientLinear.h>
#include <Picture.h>
#include <Polygon.h>
#include <Region.h>
#include <Shape.h>

#include "BitmapCanvas.h"

namespace {

// Draws a bit of everything with its coordinates moved by `o`.
void DrawScene(BView* view, BPoint o)
{
	// The offset goes into each coordinate here, so a scene drawn with o = (3, 2) can be compared
	// with one recorded at the origin and drawn at (3, 2).
	view->SetHighColor(200, 40, 40);
	view->FillRect(BRect(1, 1, 6, 4).OffsetByCopy(o));
	view->SetHighColor(0, 0, 0);
	view->MovePenTo(BPoint(1, 8) + o);
	// Both lines start where the pen is: the first ends at (8, 8) and the second goes on from
	// there to (8, 12).
	view->StrokeLine(BPoint(8, 8) + o);
	view->StrokeLine(BPoint(8, 12) + o);
	view->SetPenSize(3);
	view->SetLineMode(B_ROUND_CAP, B_ROUND_JOIN);
	view->StrokeLine(BPoint(11, 2) + o, BPoint(15, 6) + o);
	view->SetPenSize(1);
	const BPoint triangle[3] = {BPoint(1, 14) + o, BPoint(6, 14) + o, BPoint(1, 16) + o};
	view->FillPolygon(triangle, 3);
	view->FillArc(BRect(9, 9, 15, 15).OffsetByCopy(o), 0, 90);
	BShape shape;
	shape.MoveTo(BPoint(10, 14) + o);
	shape.BezierTo(BPoint(11, 16) + o, BPoint(13, 16) + o, BPoint(14, 14) + o);
	view->StrokeShape(&shape);
	// The gradient's end points move as well, or its colours would shift against the rectangle.
	BGradientLinear gradient(BPoint(0, 0) + o, BPoint(4, 0) + o);
	gradient.AddColor({0, 0, 255, 255}, 0);
	gradient.AddColor({255, 255, 0, 255}, 255);
	view->FillRect(BRect(0, 5, 4, 6).OffsetByCopy(o), gradient);
	// Inverting depends on the pixels already there, so it checks the order of the calls as well
	// as their shapes.
	view->SetDrawingMode(B_OP_INVERT);
	view->FillEllipse(BRect(3, 2, 7, 6).OffsetByCopy(o));
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(0, 128, 0);
	view->DrawString("Ag", BPoint(2, 12) + o);
	BBitmap dots(BRect(0, 0, 1, 1), B_RGB32);
	std::memset(dots.Bits(), 0x80, size_t(dots.BitsLength()));
	view->DrawBitmap(&dots, BPoint(12, 0) + o);
}

class PictureTest : public BitmapCanvas {
protected:
	std::string Pixels() const
	{
		return std::string(static_cast<const char*>(fBitmap->Bits()), fBitmap->BitsLength());
	}
};

} // namespace

TEST_F(PictureTest, DrawingThePictureEqualsDrawingDirectly)
{
	BPicture picture;
	fView->BeginPicture(&picture);
	DrawScene(fView, B_ORIGIN);
	EXPECT_EQ(fView->EndPicture(), &picture);
	// Recording draws nothing.
	EXPECT_EQ(Count(kWhite), 400);

	// Recording left the scene's last colour and round caps on the view. The scene's first lines
	// use whatever cap is set, so both drawings must start from the same state; DrawPicture()
	// restores it for the second.
	fView->SetHighColor(0, 0, 255);
	fView->SetPenSize(1);
	fView->SetLineMode(B_BUTT_CAP, B_MITER_JOIN);
	fView->DrawPicture(&picture, BPoint(3, 2));
	const std::string replayed = Pixels();

	Clear(kWhite);
	DrawScene(fView, BPoint(3, 2));
	EXPECT_EQ(replayed, Pixels());
	// Rules out that the two results are equal only because nothing was drawn.
	EXPECT_NE(Count(kWhite), 400);
}

TEST_F(PictureTest, DrawingStartsFromTheViewsStateAndLeavesItAsItWas)
{
	BPicture picture;
	fView->BeginPicture(&picture);
	fView->FillRect(BRect(0, 0, 1, 1));
	fView->SetHighColor(255, 0, 0);
	fView->FillRect(BRect(3, 0, 4, 1));
	fView->EndPicture();
	// State set while recording stays set on the recording view.
	EXPECT_EQ(fView->HighColor().red, 255);

	// Set after recording and unlike anything in the picture, so the first rectangle, recorded
	// before any colour was set, must come out blue.
	fView->SetHighColor(0, 0, 255);
	fView->SetPenSize(4);
	// With no point given, DrawPicture() draws at the pen, so the rectangle recorded at x = 3
	// lands at x = 13.
	fView->MovePenTo(10, 10);
	fView->DrawPicture(&picture);
	// Drawn at the pen, the first rectangle in the view's colour, the second in the picture's.
	EXPECT_EQ(At(10, 10), (Rgb{0, 0, 255}));
	EXPECT_EQ(At(13, 10), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(0, 0), kWhite);
	EXPECT_EQ(fView->HighColor().blue, 255);
	// The picture sets red to 255 while it draws; 0 shows that this was undone afterwards.
	EXPECT_EQ(fView->HighColor().red, 0);
	EXPECT_EQ(fView->PenSize(), 4);
	EXPECT_EQ(fView->PenLocation(), BPoint(10, 10));
}

TEST_F(PictureTest, PicturesBegunInsideAnotherAreDrawnInBoth)
{
	BPicture outer;
	BPicture inner;
	fView->BeginPicture(&outer);
	fView->FillRect(BRect(0, 0, 0, 0));
	fView->BeginPicture(&inner);
	fView->FillRect(BRect(2, 0, 2, 0));
	// Recordings end in reverse order, the innermost first. The third call finds none open and
	// returns null.
	EXPECT_EQ(fView->EndPicture(), &inner);
	EXPECT_EQ(fView->EndPicture(), &outer);
	EXPECT_EQ(fView->EndPicture(), nullptr);
	EXPECT_EQ(Count(kWhite), 400);

	// Drawn alone, inner has only its own rectangle, while outer has both, although inner was
	// never drawn into it explicitly.
	fView->DrawPicture(&inner, B_ORIGIN);
	EXPECT_EQ(At(2, 0), kBlack);
	EXPECT_EQ(At(0, 0), kWhite);
	Clear(kWhite);
	fView->DrawPicture(&outer, BPoint(0, 5));
	EXPECT_EQ(At(0, 5), kBlack);
	EXPECT_EQ(At(2, 5), kBlack);
}

TEST_F(PictureTest, BeginEmptiesAndAppendAddsAndCopiesKeepTheCalls)
{
	BPicture picture;
	fView->BeginPicture(&picture);
	fView->FillRect(BRect(0, 0, 0, 0));
	fView->EndPicture();
	fView->AppendToPicture(&picture);
	fView->FillRect(BRect(1, 0, 1, 0));
	fView->EndPicture();
	// Copied before the picture is recorded anew, so the copy must keep the two earlier calls
	// while BeginPicture() empties the original.
	const BPicture copy(picture);

	fView->BeginPicture(&picture);
	fView->FillRect(BRect(5, 5, 5, 5));
	fView->EndPicture();

	fView->DrawPicture(&copy, B_ORIGIN);
	EXPECT_EQ(At(0, 0), kBlack);
	EXPECT_EQ(At(1, 0), kBlack);
	EXPECT_EQ(At(5, 5), kWhite);
	// Without this the copy's pixels would still be at (0, 0), where the new picture must leave
	// white.
	Clear(kWhite);
	fView->DrawPicture(&picture, B_ORIGIN);
	EXPECT_EQ(At(0, 0), kWhite);
	EXPECT_EQ(At(5, 5), kBlack);
	// A null picture is accepted and does nothing; getting past the call is the check.
	fView->DrawPicture(nullptr);
}

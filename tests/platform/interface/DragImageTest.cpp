// Drag pictures: what is dragged is drawn under the pointer, follows it, and is gone after the
// drop.
#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

#include "BitmapCanvas.h"

namespace {

using saffron::Desktop;

constexpr rgb_color kPanel = {216, 216, 216, 255};

// What a pressed view drags.
enum class Dragged { kRect, kOpaqueBitmap, kHalfAlphaBitmap };

class DragSource : public BView {
public:
	DragSource(BRect frame, Dragged dragged) :
		BView(frame, "source", B_FOLLOW_NONE, B_WILL_DRAW),
		fDragged(dragged)
	{
		SetViewColor(kPanel);
	}

	void MouseDown(BPoint where) override
	{
		BMessage message(B_SIMPLE_DATA);
		if (fDragged == Dragged::kRect) {
			// 12 x 8 pixels, the pointer 2 right of its left edge and 3 below its top.
			DragMessage(&message, BRect(where.x - 2, where.y - 3, where.x + 9, where.y + 4));
			return;
		}
		BBitmap* bitmap = new BBitmap(BRect(0, 0, 5, 3), B_RGBA32);
		uint8* bits = static_cast<uint8*>(bitmap->Bits());
		for (int32 i = 0; i < bitmap->BitsLength(); i += 4) {
			bits[i] = 0;
			bits[i + 1] = 0;
			bits[i + 2] = 255;
			bits[i + 3] = fDragged == Dragged::kHalfAlphaBitmap ? 128 : 255;
		}
		DragMessage(&message, bitmap,
			fDragged == Dragged::kHalfAlphaBitmap ? B_OP_ALPHA : B_OP_COPY, BPoint(1, 2));
	}

private:
	Dragged fDragged;
};

class DragImageTest : public ::testing::Test {
protected:
	void Open(Dragged dragged)
	{
		fWindow = new BWindow(
			BRect(40, 40, 239, 139), "drag", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fWindow->AddChild(new DragSource(fWindow->Bounds(), dragged));
		fWindow->Show();
		Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow != nullptr && fWindow->Lock())
			fWindow->Quit();
	}

	// The screen's pixels around the window.
	std::unique_ptr<BBitmap> Screen()
	{
		auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 299, 199), B_RGB32);
		EXPECT_EQ(Desktop::ReadScreen(bitmap.get(), BRect(0, 0, 299, 199)), B_OK);
		return bitmap;
	}

	// How many pixels of `screen` have `color`, and their bounds.
	static int32 Count(const BBitmap& screen, Rgb color, BRect* _bounds = nullptr)
	{
		int32 count = 0;
		BRect bounds(0, 0, -1, -1);
		for (int32 y = 0; y < 200; y++) {
			for (int32 x = 0; x < 300; x++) {
				if (!(PixelAt(screen, x, y) == color))
					continue;
				bounds = count == 0 ? BRect(x, y, x, y) : bounds | BRect(x, y, x, y);
				count++;
			}
		}
		if (_bounds != nullptr)
			*_bounds = bounds;
		return count;
	}

	BWindow* fWindow = nullptr;
};

} // namespace

TEST_F(DragImageTest, BitmapFollowsThePointerAndGoesAfterTheDrop)
{
	Open(Dragged::kOpaqueBitmap);
	constexpr Rgb kRed = {255, 0, 0};
	EXPECT_EQ(Count(*Screen(), kRed), 0);
	Desktop::Press(BPoint(100, 80), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(BPoint(110, 90));
	Desktop::WaitIdle();
	BRect bounds;
	EXPECT_EQ(Count(*Screen(), kRed, &bounds), 24);
	// Its top-left corner the offset (1, 2) up and left of the pointer.
	EXPECT_EQ(bounds, BRect(109, 88, 114, 91));
	Desktop::MovePointer(BPoint(20, 30));
	Desktop::WaitIdle();
	// Over the desktop too, and nothing left where it was.
	EXPECT_EQ(Count(*Screen(), kRed, &bounds), 24);
	EXPECT_EQ(bounds, BRect(19, 28, 24, 31));
	Desktop::Release(BPoint(20, 30), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Count(*Screen(), kRed), 0);
}

TEST_F(DragImageTest, RectangleIsDrawnAsItsOutline)
{
	Open(Dragged::kRect);
	Desktop::Press(BPoint(100, 80), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(BPoint(120, 70));
	Desktop::WaitIdle();
	const std::unique_ptr<BBitmap> screen = Screen();
	BRect black;
	BRect white;
	const int32 blacks = Count(*screen, kBlack, &black);
	const int32 whites = Count(*screen, kWhite, &white);
	// The 12 x 8 outline: 36 pixels, black and white by turns, inside left as it was.
	EXPECT_EQ(blacks + whites, 36);
	EXPECT_EQ(blacks, 18);
	EXPECT_EQ(black | white, BRect(118, 67, 129, 74));
	EXPECT_EQ(PixelAt(*screen, 118, 67), kBlack);
	EXPECT_EQ(PixelAt(*screen, 119, 67), kWhite);
	EXPECT_EQ(PixelAt(*screen, 122, 70), (Rgb{216, 216, 216}));
	Desktop::Release(BPoint(120, 70), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(Count(*Screen(), kBlack), 0);
}

TEST_F(DragImageTest, AlphaBitmapIsBlendedOverWhatLiesBeneath)
{
	Open(Dragged::kHalfAlphaBitmap);
	Desktop::Press(BPoint(100, 80), B_PRIMARY_MOUSE_BUTTON);
	Desktop::MovePointer(BPoint(110, 90));
	Desktop::WaitIdle();
	const std::unique_ptr<BBitmap> screen = Screen();
	// Half of red over the panel's grey.
	EXPECT_EQ(PixelAt(*screen, 111, 90), (Rgb{236, 108, 108}));
	Desktop::Release(BPoint(110, 90), B_PRIMARY_MOUSE_BUTTON);
	Desktop::WaitIdle();
	EXPECT_EQ(PixelAt(*Screen(), 111, 90), (Rgb{216, 216, 216}));
}

// Scrolling a view: its bounds and conversions, the pixels it shows, what it redraws, CopyBits.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <Bitmap.h>
#include <Region.h>
#include <View.h>
#include <Window.h>
#include <display/Desktop.h>

namespace {

// Stripes four pixels high whose colour depends on their place in the view's own coordinates,
// and a note of every area it was asked to draw.
class StripedView : public BView {
public:
	explicit StripedView(BRect frame) :
		BView(frame, "striped", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect updateRect) override
	{
		drawn.push_back(updateRect);
		for (float y = std::floor(updateRect.top / 4) * 4; y <= updateRect.bottom; y += 4) {
			const int32 band = static_cast<int32>(y / 4);
			SetHighColor(static_cast<uint8>(band * 37), static_cast<uint8>(255 - band * 11),
				static_cast<uint8>(band * 5 + 40));
			FillRect(BRect(updateRect.left, y, updateRect.right, y + 3));
		}
		// A mark across, whose place shows horizontal scrolling too.
		SetHighColor(0, 0, 0);
		StrokeLine(BPoint(30, updateRect.top), BPoint(30, updateRect.bottom));
	}

	std::vector<BRect> drawn;
};

class ViewScrollingTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(
			BRect(100, 100, 299, 249), "scrolling", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fView = new StripedView(BRect(10, 10, 109, 89));
		fChild = new BView(BRect(5, 5, 14, 14), "child", B_FOLLOW_NONE, B_WILL_DRAW);
		fChild->SetViewColor(255, 0, 0);
		fView->AddChild(fChild);
		fWindow->AddChild(fView);
		fWindow->Show();
		saffron::Desktop::WaitIdle();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	// The view's area on the screen, as 32-bit pixels.
	std::vector<uint32> Pixels()
	{
		saffron::Desktop::WaitIdle();
		BBitmap bitmap(BRect(0, 0, 99, 79), B_RGB32);
		EXPECT_EQ(saffron::Desktop::ReadScreen(&bitmap, BRect(110, 110, 209, 189)), B_OK);
		std::vector<uint32> pixels(100 * 80);
		for (int32 y = 0; y < 80; y++) {
			const uint32* row = reinterpret_cast<const uint32*>(
				static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow());
			for (int32 x = 0; x < 100; x++)
				pixels[y * 100 + x] = row[x] & 0xffffff;
		}
		return pixels;
	}

	BWindow* fWindow = nullptr;
	StripedView* fView = nullptr;
	BView* fChild = nullptr;
};

TEST_F(ViewScrollingTest, BoundsAndConversionsFollowTheScrolledOrigin)
{
	BAutolock lock(fWindow);
	fView->ScrollTo(5, 20);
	EXPECT_EQ(fView->Bounds(), BRect(5, 20, 104, 99));
	EXPECT_EQ(fView->Frame(), BRect(10, 10, 109, 89));
	EXPECT_EQ(fView->ConvertToParent(BPoint(5, 20)), BPoint(10, 10));
	EXPECT_EQ(fView->ConvertFromParent(BPoint(10, 10)), BPoint(5, 20));
	EXPECT_EQ(fView->ConvertToScreen(BPoint(5, 20)), BPoint(110, 110));
	// The child keeps its frame in the scrolled coordinates and moves on the screen.
	EXPECT_EQ(fChild->Frame(), BRect(5, 5, 14, 14));
	EXPECT_EQ(fChild->ConvertToScreen(BPoint(0, 0)), BPoint(110, 95));
	fView->ScrollBy(-5, -8);
	EXPECT_EQ(fView->Bounds().LeftTop(), BPoint(0, 12));
}

TEST_F(ViewScrollingTest, ScrolledPixelsEqualTheDrawingOffsetByTheScroll)
{
	const std::vector<uint32> before = Pixels();
	{
		BAutolock lock(fWindow);
		fView->ScrollBy(3, 7);
	}
	const std::vector<uint32> after = Pixels();
	for (int32 y = 0; y < 80 - 7; y++) {
		for (int32 x = 0; x < 100 - 3; x++)
			ASSERT_EQ(after[y * 100 + x], before[(y + 7) * 100 + x + 3]) << x << ", " << y;
	}
	// And equal to drawing the scrolled view from nothing.
	{
		BAutolock lock(fWindow);
		fView->Invalidate();
	}
	EXPECT_EQ(Pixels(), after);
}

TEST_F(ViewScrollingTest, OnlyTheUncoveredStripIsRedrawn)
{
	{
		BAutolock lock(fWindow);
		fView->drawn.clear();
		fView->ScrollBy(0, 10);
	}
	saffron::Desktop::WaitIdle();
	BAutolock lock(fWindow);
	BRegion redrawn;
	for (const BRect& rect : fView->drawn)
		redrawn.Include(rect);
	EXPECT_EQ(redrawn.Frame(), BRect(0, 80, 99, 89));
	fView->drawn.clear();
	fView->ScrollBy(0, -4);
	fWindow->UpdateIfNeeded();
	ASSERT_FALSE(fView->drawn.empty());
	BRegion back;
	for (const BRect& rect : fView->drawn)
		back.Include(rect);
	EXPECT_EQ(back.Frame(), BRect(0, 6, 99, 9));
}

TEST_F(ViewScrollingTest, ScrollingFurtherThanTheViewRedrawsItWhole)
{
	BAutolock lock(fWindow);
	fView->drawn.clear();
	fView->ScrollBy(0, 500);
	fWindow->UpdateIfNeeded();
	BRegion redrawn;
	for (const BRect& rect : fView->drawn)
		redrawn.Include(rect);
	EXPECT_EQ(redrawn.Frame(), fView->Bounds());
}

TEST_F(ViewScrollingTest, CopyBitsMovesPixelsAndRedrawsWhatHasNoSource)
{
	const std::vector<uint32> before = Pixels();
	{
		BAutolock lock(fWindow);
		fView->drawn.clear();
		// From a band that hangs off the view's top: its upper part has nothing to copy.
		fView->CopyBits(BRect(40, -10, 59, 9), BRect(60, 20, 79, 39));
	}
	const std::vector<uint32> after = Pixels();
	for (int32 y = 30; y <= 39; y++) {
		for (int32 x = 60; x <= 79; x++)
			ASSERT_EQ(after[y * 100 + x], before[(y - 30) * 100 + x - 20]) << x << ", " << y;
	}
	BAutolock lock(fWindow);
	BRegion redrawn;
	for (const BRect& rect : fView->drawn)
		redrawn.Include(rect);
	EXPECT_EQ(redrawn.Frame(), BRect(60, 20, 79, 29));
}

} // namespace

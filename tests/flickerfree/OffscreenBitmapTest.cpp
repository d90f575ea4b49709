// OffscreenBitmap: the bitmap it makes, its reuse for equal bounds, its clipping and its failures.
#include <type_traits>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Region.h>
#include <View.h>

#include <common/DesktopTesting.h>
#include <flickerfree/FlickerFreeStringView.h>

using saffron::test::Image;
using saffron::test::Nearest;
using saffron::test::SameColor;

// A copy would delete the bitmap a second time.
static_assert(!std::is_copy_constructible_v<OffscreenBitmap>);
static_assert(!std::is_copy_assignable_v<OffscreenBitmap>);

namespace {

// The holder's bitmap is colour mapped, so a pixel holds a palette entry and not the colour asked
// for. That is why the tests compare with Nearest of these two colours.
const rgb_color kGreen = {0, 153, 51, 255};
const rgb_color kOrange = {255, 102, 0, 255};

// Fills `rect` of the holder's view in `color`, between BeginUsing and DoneUsing.
void Fill(OffscreenBitmap& holder, BRect bounds, BRect rect, rgb_color color)
{
	// BeginUsing makes the bitmap, or keeps it when the bounds are equal, and leaves it locked for
	// drawing. The ASSERT below returns from this helper alone, so a caller carries on after a
	// failure.
	BView* view = holder.BeginUsing(bounds);
	ASSERT_NE(view, nullptr);
	view->SetHighColor(color);
	view->FillRect(rect);
	// Drawing has to be finished before the lock goes and a test reads the pixels.
	view->Sync();
	holder.DoneUsing();
}

} // namespace

TEST(OffscreenBitmapTest, EmptyHolderMakesItsBitmapOnlyAtFirstUse)
{
	OffscreenBitmap holder;
	EXPECT_EQ(holder.Bitmap(), nullptr);
	EXPECT_EQ(holder.View(), nullptr);
	// DoneUsing on an empty holder has nothing to unlock and must not spoil the BeginUsing that
	// follows.
	holder.DoneUsing();

	BView* view = holder.BeginUsing(BRect(0, 0, 19, 9));
	ASSERT_NE(view, nullptr);
	ASSERT_NE(holder.Bitmap(), nullptr);
	EXPECT_EQ(holder.Bitmap()->Bounds(), BRect(0, 0, 19, 9));
	EXPECT_EQ(holder.View(), view);
	EXPECT_TRUE(holder.Bitmap()->IsLocked());
	holder.DoneUsing();
	EXPECT_FALSE(holder.Bitmap()->IsLocked());
}

class OffscreenBitmapBoundsTest : public ::testing::TestWithParam<BRect> {};

TEST_P(OffscreenBitmapBoundsTest, MakesColourMappedBitmapWithOneUnnamedViewOfItsBounds)
{
	const BRect bounds = GetParam();
	OffscreenBitmap holder(bounds);
	BBitmap* bitmap = holder.Bitmap();
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->Bounds(), bounds);
	EXPECT_EQ(bitmap->ColorSpace(), B_CMAP8);
	EXPECT_FALSE(bitmap->IsLocked());
	ASSERT_EQ(bitmap->CountChildren(), 1);
	BView* view = holder.View();
	EXPECT_EQ(view, bitmap->ChildAt(0));
	EXPECT_EQ(view->Frame(), bitmap->Bounds());
	EXPECT_STREQ(view->Name(), "");
	EXPECT_EQ(view->ResizingMode(), 0u);
	EXPECT_EQ(view->Flags(), 0u);
	// The view hangs in a bitmap, so it has no window although it is attached.
	EXPECT_EQ(view->Window(), nullptr);
}

// Wherever the bounds start, the view covers the whole bitmap and nothing beyond it.
TEST_P(OffscreenBitmapBoundsTest, FillingTheViewsBoundsFillsEveryPixel)
{
	const BRect bounds = GetParam();
	OffscreenBitmap holder(bounds);
	// The view's own bounds are filled, not the parameter, so the test covers a view whose
	// coordinates do not start at 0, 0.
	Fill(holder, bounds, holder.View()->Bounds(), kGreen);
	EXPECT_EQ(Image::Of(*holder.Bitmap()).CountOther(Nearest(kGreen)), 0);
}

// Edges are inclusive: a single pixel, then 100 by 30 pixels, then 20 by 10 with its left top
// corner at 5, 7.
INSTANTIATE_TEST_SUITE_P(Bounds, OffscreenBitmapBoundsTest,
	::testing::Values(BRect(0, 0, 0, 0), BRect(0, 0, 99, 29), BRect(5, 7, 24, 16)));

TEST(OffscreenBitmapTest, EqualBoundsReuseTheBitmapAndItsView)
{
	const BRect bounds(0, 0, 39, 19);
	OffscreenBitmap holder;
	Fill(holder, bounds, bounds, kGreen);
	BBitmap* bitmap = holder.Bitmap();
	BView* view = holder.View();

	// The same pointer is expected back; a new bitmap would bring a new view with it.
	EXPECT_EQ(holder.BeginUsing(bounds), view);
	holder.DoneUsing();
	EXPECT_EQ(holder.Bitmap(), bitmap);
	// The pixels drawn before are still there: nothing was made anew.
	Image pixels = Image::Of(*bitmap);
	EXPECT_EQ(pixels.CountOther(Nearest(kGreen)), 0);
}

TEST(OffscreenBitmapTest, OtherBoundsGiveAFreshBitmapOfExactlyThoseBounds)
{
	OffscreenBitmap holder;
	const BRect first(0, 0, 39, 19);
	Fill(holder, first, first, kGreen);

	// Wider but lower than the first, 60 by 10 pixels against 40 by 20, so neither size would fit
	// inside the other.
	const BRect second(0, 0, 59, 9);
	BView* view = holder.BeginUsing(second);
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(holder.Bitmap()->Bounds(), second);
	EXPECT_EQ(view->Frame(), second);
	EXPECT_EQ(holder.Bitmap()->CountChildren(), 1);
	holder.DoneUsing();
	// Nothing of the first bitmap's picture came along.
	EXPECT_EQ(Image::Of(*holder.Bitmap()).CountOther(Nearest(kGreen)), 60 * 10);

	// Same size, other place: still other bounds.
	const BRect moved = second.OffsetToCopy(1, 0);
	ASSERT_NE(holder.BeginUsing(moved), nullptr);
	EXPECT_EQ(holder.Bitmap()->Bounds(), moved);
	holder.DoneUsing();
}

TEST(OffscreenBitmapTest, DrawingIsClippedToTheBitmap)
{
	const BRect bounds(0, 0, 19, 9);
	OffscreenBitmap holder(bounds);
	BRegion clipping;
	holder.View()->GetClippingRegion(&clipping);
	EXPECT_EQ(clipping, BRegion(bounds));

	Fill(holder, bounds, bounds, kGreen);
	// Only the part from 0, 0 to 4, 4 lies on the bitmap: 25 pixels turn orange. The next
	// rectangle starts at row 30, below the last row 9, and changes nothing.
	Fill(holder, bounds, BRect(-5, -5, 4, 4), kOrange);
	Fill(holder, bounds, BRect(-100, 30, 500, 90), kOrange);

	const Image pixels = Image::Of(*holder.Bitmap());
	for (int32 y = 0; y < pixels.Height(); y++) {
		for (int32 x = 0; x < pixels.Width(); x++) {
			const rgb_color expected = x <= 4 && y <= 4 ? Nearest(kOrange) : Nearest(kGreen);
			ASSERT_TRUE(SameColor(pixels.At(x, y), expected)) << "at " << x << ", " << y;
		}
	}
}

TEST(OffscreenBitmapTest, FinishedImageCopiesOntoAnotherView)
{
	const BRect bounds(0, 0, 9, 9);
	OffscreenBitmap holder;
	BView* view = holder.BeginUsing(bounds);
	ASSERT_NE(view, nullptr);
	view->SetHighColor(kGreen);
	view->FillRect(bounds);
	view->SetHighColor(kOrange);
	// Columns 5 to 9 turn orange and columns 0 to 4 stay green, so a shifted copy would show.
	view->FillRect(BRect(5, 0, 9, 9));
	view->Sync();

	BBitmap target(BRect(0, 0, 19, 9), B_RGB32, true);
	auto* targetView = new BView(target.Bounds(), "target", 0, 0);
	ASSERT_TRUE(target.Lock());
	target.AddChild(targetView);
	// Column x of the source lands on column 10 + x: the green 0 to 4 on 10 to 14, the orange 5 to
	// 9 on 15 to 19. The holder is still in use here; DoneUsing comes after the copy.
	targetView->DrawBitmap(holder.Bitmap(), BPoint(10, 0));
	targetView->Sync();
	target.Unlock();
	holder.DoneUsing();

	const Image pixels = Image::Of(target);
	// The target has 32 bit colour, but the picture passed through the colour mapped bitmap, so
	// the palette's colours arrive. Both sides of the seam between 14 and 15 are checked.
	EXPECT_TRUE(SameColor(pixels.At(10, 5), Nearest(kGreen)));
	EXPECT_TRUE(SameColor(pixels.At(14, 5), Nearest(kGreen)));
	EXPECT_TRUE(SameColor(pixels.At(15, 5), Nearest(kOrange)));
	EXPECT_TRUE(SameColor(pixels.At(19, 9), Nearest(kOrange)));
}

TEST(OffscreenBitmapTest, BoundsThatMakeNoBitmapLeaveTheHolderEmptyAndUsable)
{
	OffscreenBitmap holder(BRect(0, 0, 9, 9));
	// A default BRect is invalid. The old bitmap is given up all the same, and none takes its
	// place.
	holder.NewBitmap(BRect());
	EXPECT_EQ(holder.Bitmap(), nullptr);
	EXPECT_EQ(holder.View(), nullptr);

	// The right edge lies left of the left edge, so there is no bitmap to lock and BeginUsing
	// returns null.
	EXPECT_EQ(holder.BeginUsing(BRect(0, 0, -5, 3)), nullptr);
	EXPECT_EQ(holder.Bitmap(), nullptr);
	holder.DoneUsing();

	// These are the bounds the holder began with, but its bitmap is gone, so they must lead to a
	// new one.
	BView* view = holder.BeginUsing(BRect(0, 0, 9, 9));
	ASSERT_NE(view, nullptr);
	EXPECT_TRUE(holder.Bitmap()->IsLocked());
	holder.DoneUsing();
}

// BitmapView: its preferred size, ownership of its bitmap, its colour and what it draws where.
#include <optional>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <View.h>
#include <Window.h>

#include <common/DesktopTesting.h>
#include <views/Bitmap.h>

using namespace saffron::test;

namespace {

// Tests BitmapView both without a window, for sizes and ownership, and on screen, for drawing and
// colour. Picture makes a striped bitmap with a transparent hole, and Show puts a view inside a
// coloured parent in a window. ReadView then fetches the pixels to compare with an expectation
// worked out from StripeAt, kHole and the parent's colour. Each bitmap handed to a view belongs to
// that view from then on, so the tests do not delete them.
const rgb_color kParentColor = {51, 153, 204, 255};
const rgb_color kOtherColor = {204, 102, 51, 255};
const rgb_color kNewColor = {0, 102, 0, 255};

// Colours that tell neighbouring pixels apart, so any shift of the picture shows.
rgb_color StripeAt(int32 x, int32 y)
{
	static const rgb_color kStripes[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
		{255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}};
	// The index grows by 1 to the right and by 2 downwards, so all eight neighbours of a pixel
	// differ from it. The pixel at (3, 2) gives 7 % 7 = 0, red, and the one below it gives 9 % 7 =
	// 2, blue.
	return kStripes[(x + 2 * y) % 7];
}

// The picture's transparent block, in the bitmap's coordinates.
const BRect kHole(10, 10, 19, 19);

void SetPixel(BBitmap* bitmap, int32 x, int32 y, rgb_color color)
{
	// Rows are BytesPerRow() apart, which may be more than 4 times the width. Within a pixel,
	// B_RGB32 keeps blue first and alpha last.
	uint8* pixel = static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow() + 4 * x;
	pixel[0] = color.blue;
	pixel[1] = color.green;
	pixel[2] = color.red;
	pixel[3] = color.alpha;
}

// A 60 x 40 B_RGB32 picture in stripes, with the transparent colour in kHole.
BBitmap* Picture()
{
	auto* bitmap = new BBitmap(BRect(0, 0, 59, 39), B_RGB32);
	for (int32 y = 0; y < 40; y++) {
		for (int32 x = 0; x < 60; x++) {
			// B_OP_OVER leaves pixels of the transparent colour undrawn, so whatever is behind the
			// view shows in the hole.
			const bool hole = kHole.Contains(BPoint(x, y));
			SetPixel(bitmap, x, y, hole ? B_TRANSPARENT_32_BIT : StripeAt(x, y));
		}
	}
	return bitmap;
}

// Counts its deletions.
class CountedBitmap : public BBitmap {
public:
	// The counter must outlive the bitmap, as the destructor writes to it.
	explicit CountedBitmap(int* deletions) :
		BBitmap(BRect(0, 0, 9, 9), B_RGB32),
		fDeletions(deletions)
	{
	}
	~CountedBitmap() override { ++*fDeletions; }

private:
	int* fDeletions;
};

// A subclass with its own idea of the preferred size.
class FixedSizeView : public BitmapView {
public:
	// Without a bitmap the base class would prefer 0 x 0, so a size of 30 x 20 can come only from
	// the override.
	FixedSizeView() :
		BitmapView(nullptr, BRect(0, 0, 5, 5), "fixed", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	void GetPreferredSize(float* width, float* height) override
	{
		*width = 30;
		*height = 20;
	}
};

// No bounds means no bitmap. Width and height are right - left and bottom - top, one less than the
// number of pixels: 0 to 99 gives 99.
struct PreferredCase {
	const char* name;
	std::optional<BRect> bitmapBounds;
	float width;
	float height;
};

// Googletest finds this overload by argument type and uses it to show the case by name in its
// messages.
void PrintTo(const PreferredCase& test, std::ostream* out)
{
	*out << test.name;
}

const PreferredCase kPreferred[] = {
	{"NoBitmap", std::nullopt, 0, 0},
	{"FromTheOrigin", BRect(0, 0, 99, 49), 99, 49},
	{"Offset", BRect(10, 5, 59, 24), 49, 19},
	{"OnePixel", BRect(0, 0, 0, 0), 0, 0},
};

class BitmapViewPreferredTest : public ::testing::TestWithParam<PreferredCase> {};

// The view's frame (in its parent) and the parent's, in the window.
const BRect kWindowFrame(100, 100, 299, 199);
const BRect kParentFrame(10, 10, 189, 89);
// 80 x 60 pixels, larger than the 60 x 40 picture, so a strip to the right and one below stay in
// the parent's colour.
const BRect kViewFrame(20, 10, 99, 69);

class BitmapViewTest : public DesktopTest {
protected:
	// Shows `view` in a parent coloured kParentColor.
	void Show(BitmapView* view)
	{
		fWindow = ShowWindow(kWindowFrame, [&](BWindow* window) {
			fParent = new BView(kParentFrame, "parent", B_FOLLOW_NONE, B_WILL_DRAW);
			// The colour has to be set before the view is added, because the view takes it over
			// when it is attached.
			fParent->SetViewColor(kParentColor);
			window->AddChild(fParent);
			fParent->AddChild(view);
		});
	}

	WindowPtr fWindow;
	BView* fParent = nullptr;
};

} // namespace

TEST_P(BitmapViewPreferredTest, PreferredSizeIsTheBitmapsWidthAndHeightAndResizingTakesIt)
{
	const PreferredCase& test = GetParam();
	BBitmap* bitmap = test.bitmapBounds ? new BBitmap(*test.bitmapBounds, B_RGB32) : nullptr;
	BitmapView view(bitmap, BRect(3, 4, 13, 14), "view", B_FOLLOW_NONE, B_WILL_DRAW);
	// Starting at -1 shows that a preferred size of 0 was really written.
	float width = -1;
	float height = -1;
	view.GetPreferredSize(&width, &height);
	EXPECT_EQ(width, test.width);
	EXPECT_EQ(height, test.height);

	view.ResizeToPreferred();
	// Resizing keeps the left top corner at 3, 4. The "Offset" case, 49 x 19, ends at 52, 23.
	EXPECT_EQ(view.Frame(), BRect(3, 4, 3 + test.width, 4 + test.height));
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapViewPreferredTest, ::testing::ValuesIn(kPreferred),
	[](const auto& info) { return std::string(info.param.name); });

TEST(BitmapViewSizeTest, ResizeToPreferredAsksTheSubclass)
{
	FixedSizeView view;
	view.ResizeToPreferred();
	EXPECT_EQ(view.Bounds(), BRect(0, 0, 30, 20));
}

TEST(BitmapViewOwnershipTest, DeletesEachBitmapItGivesUpButKeepsOneSetAgain)
{
	int deletions = 0;
	auto* first = new CountedBitmap(&deletions);
	auto* second = new CountedBitmap(&deletions);
	{
		// The inner block ends the view's life before the last check, which expects it to delete
		// the third bitmap.
		BitmapView view(first, BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, B_WILL_DRAW);
		EXPECT_EQ(view.Bitmap(), first);
		view.SetBitmap(second);
		EXPECT_EQ(deletions, 1);
		EXPECT_EQ(view.Bitmap(), second);
		// Setting the current bitmap again must not delete it, or the view would be left with a
		// dangling pointer.
		view.SetBitmap(second);
		EXPECT_EQ(deletions, 1);
		EXPECT_EQ(view.Bitmap(), second);
		// Still usable: not deleted.
		EXPECT_EQ(view.Bitmap()->Bounds(), BRect(0, 0, 9, 9));
		view.SetBitmap(nullptr);
		EXPECT_EQ(deletions, 2);
		EXPECT_EQ(view.Bitmap(), nullptr);
		view.SetBitmap(new CountedBitmap(&deletions));
		// Setting draws nothing and resizes nothing.
		EXPECT_EQ(view.Bounds(), BRect(0, 0, 9, 9));
	}
	EXPECT_EQ(deletions, 3);
}

TEST_F(BitmapViewTest, DrawsTheBitmapOnItsOwnCoordinatesOverTheParentsColour)
{
	auto* view = new BitmapView(Picture(), kViewFrame, "view", B_FOLLOW_NONE, B_WILL_DRAW);
	Show(view);

	const Image shown = ReadView(view);
	Image expected(shown.Width(), shown.Height());
	for (int32 y = 0; y < expected.Height(); y++) {
		for (int32 x = 0; x < expected.Width(); x++) {
			// Outside the picture and in its hole the parent's colour is expected, since the view
			// has taken that colour as its own.
			const bool onPicture = x < 60 && y < 40 && !kHole.Contains(BPoint(x, y));
			expected.Set(x, y, onPicture ? StripeAt(x, y) : kParentColor);
		}
	}
	EXPECT_TRUE(SameImage(shown, expected));
	// The window's own thread also works with its views, so their state is read under the window's
	// lock.
	fWindow->Lock();
	EXPECT_EQ(view->DrawingMode(), B_OP_OVER);
	fWindow->Unlock();
}

TEST_F(BitmapViewTest, APartialUpdateDrawsOnlyThatPartAtTheSamePlace)
{
	auto* view = new BitmapView(Picture(), kViewFrame, "view", B_FOLLOW_NONE, B_WILL_DRAW);
	Show(view);
	// 30 x 20 pixels that overlap the lower half of the hole, so the update crosses stripes and
	// transparent pixels alike.
	const BRect part(5, 15, 34, 34);
	WithLock(fWindow.get(), [&] {
		// Recolours the whole bitmap, hole included, but draws only the part. Old stripes outside
		// it prove that nothing more was drawn.
		for (int32 y = 0; y < 40; y++) {
			for (int32 x = 0; x < 60; x++)
				SetPixel(view->Bitmap(), x, y, kNewColor);
		}
		view->Draw(part);
	});

	const Image shown = ReadView(view);
	for (int32 y = 0; y < 40; y++) {
		for (int32 x = 0; x < 60; x++) {
			rgb_color expected = kHole.Contains(BPoint(x, y)) ? kParentColor : StripeAt(x, y);
			// Comes second because it overrides the hole: (12, 16) lies in both and must now have
			// the new colour.
			if (part.Contains(BPoint(x, y)))
				expected = kNewColor;
			ASSERT_TRUE(SameColor(shown.At(x, y), expected))
				<< "at " << x << ", " << y << ": " << shown.At(x, y) << " for " << expected;
		}
	}
}

TEST_F(BitmapViewTest, WithoutABitmapShowsOnlyItsViewColour)
{
	auto* view = new BitmapView(Picture(), kViewFrame, "view", B_FOLLOW_NONE, B_WILL_DRAW);
	Show(view);
	WithLock(fWindow.get(), [&] {
		view->SetBitmap(nullptr);
		// Setting a bitmap draws nothing by itself, so the old picture would stay on screen
		// without this.
		view->Invalidate();
	});
	EXPECT_EQ(ReadView(view).CountOther(kParentColor), 0);
}

TEST_F(BitmapViewTest, TakesTheParentsViewColourOnceAtAttachment)
{
	auto* view = new BitmapView(nullptr, kViewFrame, "view", B_FOLLOW_NONE, B_WILL_DRAW);
	// Differs from the parent's colour, so the check can tell that attaching replaced it.
	view->SetViewColor(kNewColor);
	Show(view);
	fWindow->Lock();
	EXPECT_TRUE(SameColor(view->ViewColor(), kParentColor));
	// A later change in the parent must not reach the view.
	fParent->SetViewColor(kOtherColor);
	EXPECT_TRUE(SameColor(view->ViewColor(), kParentColor));
	fWindow->Unlock();
}

TEST_F(BitmapViewTest, WithoutAParentViewKeepsItsOwnViewColour)
{
	auto* view = new BitmapView(nullptr, kViewFrame, "view", B_FOLLOW_NONE, B_WILL_DRAW);
	view->SetViewColor(kNewColor);
	// The view goes straight into the window, so there is no parent view to take a colour from.
	fWindow = ShowWindow(kWindowFrame, [&](BWindow* window) { window->AddChild(view); });
	fWindow->Lock();
	EXPECT_TRUE(SameColor(view->ViewColor(), kNewColor));
	fWindow->Unlock();
	EXPECT_EQ(ReadView(view).CountOther(kNewColor), 0);
}

// BBitmap: pixel memory, colour spaces, attached views, and drawing bitmaps onto views.
#include "BitmapCanvas.h"

#include <cstring>

namespace {

// Counts its own destruction, so tests can see who deletes views.
class CountedView : public BView {
public:
	CountedView(BRect frame, int* deaths) :
		BView(frame, "counted", B_FOLLOW_NONE, 0),
		fDeaths(deaths)
	{
	}

	~CountedView() override { (*fDeaths)++; }

private:
	// The counter belongs to the test and must outlive every view that points to it.
	int* fDeaths;
};

} // namespace

TEST(BitmapTest, SizeAndLayoutFollowTheBoundsAndSpace)
{
	struct Case {
		color_space space;
		int32 bytesPerRow;
	};
	// BRect edges are inclusive, so the bounds are 10 x 5 pixels. At four bytes a pixel a row
	// takes 40 bytes; at one byte it takes 10, padded to 12, the next multiple of four. BitsLength
	// is then 5 * 40 = 200 or 5 * 12 = 60.
	const Case cases[] = {{B_RGB32, 40}, {B_RGBA32, 40}, {B_CMAP8, 12}, {B_GRAY8, 12}};
	for (const Case& c : cases) {
		BBitmap bitmap(BRect(0, 0, 9, 4), c.space);
		ASSERT_TRUE(bitmap.IsValid());
		EXPECT_EQ(bitmap.InitCheck(), B_OK);
		EXPECT_EQ(bitmap.ColorSpace(), c.space);
		EXPECT_EQ(bitmap.BytesPerRow(), c.bytesPerRow);
		EXPECT_EQ(bitmap.BitsLength(), 5 * c.bytesPerRow);
		EXPECT_NE(bitmap.Bits(), nullptr);
		EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, 9, 4));
	}
}

TEST(BitmapTest, ARequestedRowLengthIsKeptWhenItHoldsARow)
{
	struct Case {
		color_space space;
		int32 requested;
		int32 bytesPerRow; // 0: an invalid bitmap
	};
	// A requested length must hold ten pixels and be a multiple of four. For 32 bits 36 is too
	// short and 42 is no multiple; for 8 bits 10 holds the row but is no multiple, and 8 is a
	// multiple but too short. Longer lengths such as 64 are kept as they are.
	const Case cases[] = {
		{B_RGB32, B_ANY_BYTES_PER_ROW, 40},
		{B_RGB32, 64, 64},
		{B_RGB32, 40, 40},
		{B_RGB32, 36, 0},
		{B_RGB32, 42, 0},
		{B_CMAP8, 16, 16},
		{B_CMAP8, 10, 0},
		{B_CMAP8, 8, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.requested);
		const BBitmap bitmap(BRect(0, 0, 9, 4), 0, c.space, c.requested);
		if (c.bytesPerRow == 0) {
			EXPECT_FALSE(bitmap.IsValid());
			continue;
		}
		ASSERT_TRUE(bitmap.IsValid());
		EXPECT_EQ(bitmap.BytesPerRow(), c.bytesPerRow);
		EXPECT_EQ(bitmap.BitsLength(), 5 * c.bytesPerRow);
	}
}

// Views, copies and imports go by each bitmap's own row length.
TEST(BitmapTest, LongRowsAreDrawnCopiedAndImportedRowByRow)
{
	// Four pixels need 16 bytes, so a row length of 32 leaves 16 unused bytes after each row.
	BBitmap wide(BRect(0, 0, 3, 3), B_BITMAP_ACCEPTS_VIEWS, B_RGB32, 32);
	ASSERT_TRUE(wide.IsValid());
	BView* view = new BView(wide.Bounds(), "painter", B_FOLLOW_NONE, 0);
	wide.AddChild(view);
	ASSERT_TRUE(wide.Lock());
	view->SetHighColor(255, 0, 0);
	// Fills the last row only, which starts at byte 3 * 32 = 96. Code that assumed packed rows
	// would write at byte 48, in the unused part of row 1, and leave row 3 black.
	view->FillRect(BRect(0, 3, 3, 3));
	// Drawing may still be buffered, so it is flushed before the pixels are read.
	view->Sync();
	wide.Unlock();
	EXPECT_EQ(PixelAt(wide, 3, 3), (Rgb{255, 0, 0}));
	// Black here shows that the fill did not spill upwards, and also relies on a new bitmap
	// starting out zeroed.
	EXPECT_EQ(PixelAt(wide, 0, 2), (Rgb{0, 0, 0}));

	const BBitmap copy(&wide);
	ASSERT_TRUE(copy.IsValid());
	EXPECT_EQ(copy.BytesPerRow(), 32);
	EXPECT_EQ(PixelAt(copy, 3, 3), (Rgb{255, 0, 0}));

	BBitmap narrow(BRect(0, 0, 3, 3), B_RGB32);
	// The rows shrink from 32 to 16 bytes on the way. Copying the 64 bytes of `narrow` in one
	// piece would bring over just the first two rows of `wide` and miss the red one.
	ASSERT_EQ(narrow.ImportBits(&wide), B_OK);
	EXPECT_EQ(PixelAt(narrow, 0, 3), (Rgb{255, 0, 0}));
	EXPECT_EQ(PixelAt(narrow, 0, 2), (Rgb{0, 0, 0}));
}

TEST(BitmapTest, UnknownSpaceOrEmptyBoundsGiveAnInvalidBitmap)
{
	const BBitmap unknown(BRect(0, 0, 9, 9), color_space(0x1234), true);
	// B_RGB16 is a proper colour space constant, unlike 0x1234, but bitmaps refuse it in the same
	// way.
	const BBitmap unsupported(BRect(0, 0, 9, 9), B_RGB16);
	const BBitmap empty(BRect(), B_RGB32, true);
	const BBitmap inverted(BRect(5, 5, 0, 0), B_RGB32);
	for (const BBitmap* bitmap : {&unknown, &unsupported, &empty, &inverted}) {
		EXPECT_FALSE(bitmap->IsValid());
		EXPECT_NE(bitmap->InitCheck(), B_OK);
		EXPECT_EQ(bitmap->Bits(), nullptr);
		EXPECT_EQ(bitmap->BitsLength(), 0);
	}
	BBitmap invalid(BRect(0, 0, 9, 9), color_space(0x1234), true);
	EXPECT_FALSE(invalid.Lock());
	BView* view = new BView(BRect(0, 0, 9, 9), "orphan", B_FOLLOW_NONE, 0);
	// An invalid bitmap does not take the view, so the view stays with the test, which deletes it
	// below.
	invalid.AddChild(view);
	EXPECT_EQ(invalid.CountChildren(), 0);
	EXPECT_EQ(view->Parent(), nullptr);
	delete view;

	// Copying from an invalid bitmap or from null gives another invalid bitmap that can still be
	// asked for its state.
	const BBitmap copy(&invalid);
	EXPECT_FALSE(copy.IsValid());
	const BBitmap fromNull(static_cast<const BBitmap*>(nullptr));
	EXPECT_FALSE(fromNull.IsValid());
}

TEST(BitmapTest, ThirtyTwoBitPixelsAreBlueGreenRedAlphaInMemory)
{
	BBitmap bitmap(BRect(0, 0, 3, 3), B_RGBA32, true);
	ASSERT_TRUE(bitmap.Lock());
	BView* view = new BView(bitmap.Bounds(), "v", B_FOLLOW_NONE, 0);
	bitmap.AddChild(view);
	// Each channel has a different value, so any swapped pair would show: blue 30 comes first,
	// then green 20, red 10 and alpha 255.
	view->SetHighColor(10, 20, 30, 255);
	view->FillRect(BRect(0, 0, 0, 0));
	const uint8* bytes = static_cast<const uint8*>(bitmap.Bits());
	EXPECT_EQ(bytes[0], 30);
	EXPECT_EQ(bytes[1], 20);
	EXPECT_EQ(bytes[2], 10);
	EXPECT_EQ(bytes[3], 255);
	bitmap.Unlock();
}

// Only a bitmap that accepts views can be locked. Locks are counted: after two calls to Lock() the
// first Unlock() still leaves it locked.
TEST(BitmapTest, LockFailsWithoutViewsAndNestsWithThem)
{
	BBitmap plain(BRect(0, 0, 3, 3), B_RGB32);
	EXPECT_FALSE(plain.Lock());
	EXPECT_FALSE(plain.IsLocked());

	BBitmap withViews(BRect(0, 0, 3, 3), B_RGB32, true);
	EXPECT_TRUE(withViews.Lock());
	EXPECT_TRUE(withViews.Lock());
	withViews.Unlock();
	EXPECT_TRUE(withViews.IsLocked());
	withViews.Unlock();
	EXPECT_FALSE(withViews.IsLocked());
}

TEST(BitmapTest, AttachedViewsBelongToTheBitmapAndDieWithIt)
{
	int deaths = 0;
	auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 9, 9), B_RGB32, true);
	ASSERT_TRUE(bitmap->Lock());
	CountedView* first = new CountedView(BRect(0, 0, 4, 4), &deaths);
	CountedView* second = new CountedView(BRect(5, 5, 9, 9), &deaths);
	// A grandchild of the bitmap: it is not counted among the bitmap's own children, but it is
	// deleted together with `first`.
	first->AddChild(new CountedView(BRect(0, 0, 1, 1), &deaths));
	bitmap->AddChild(first);
	bitmap->AddChild(second);
	EXPECT_EQ(bitmap->CountChildren(), 2);
	EXPECT_EQ(bitmap->ChildAt(0), first);
	EXPECT_EQ(bitmap->ChildAt(1), second);
	EXPECT_EQ(bitmap->ChildAt(2), nullptr);
	// A view directly in a bitmap reports neither a parent nor a window, so Parent() cannot tell
	// whether it is attached.
	EXPECT_EQ(first->Parent(), nullptr);
	EXPECT_EQ(first->Window(), nullptr);
	EXPECT_EQ(first->ChildAt(0)->Parent(), first);
	// All three views share one name and the search gives the first in order. A search by point
	// goes to the deepest view instead, so (1, 1) finds the grandchild inside `first`.
	EXPECT_EQ(bitmap->FindView("counted"), first);
	EXPECT_EQ(bitmap->FindView(BPoint(6, 6)), second);
	EXPECT_EQ(bitmap->FindView(BPoint(1, 1)), first->ChildAt(0));

	// Removing a view hands it back to the caller, and a second removal fails because it is no
	// longer a child.
	EXPECT_TRUE(bitmap->RemoveChild(second));
	EXPECT_FALSE(bitmap->RemoveChild(second));
	EXPECT_EQ(bitmap->CountChildren(), 1);
	bitmap->Unlock();
	bitmap.reset();
	// `first` and its child died with the bitmap; `second`, removed earlier, is left to the test
	// and brings the count to 3.
	EXPECT_EQ(deaths, 2);
	delete second;
	EXPECT_EQ(deaths, 3);
}

TEST(BitmapTest, AttachingAViewPaintsNothing)
{
	BBitmap bitmap(BRect(0, 0, 9, 9), B_RGB32, true);
	// Fills the memory with a pattern that the blue view colour cannot produce, so any painting by
	// attaching, resizing or invalidating would change some bytes.
	memset(bitmap.Bits(), 0x5a, bitmap.BitsLength());
	ASSERT_TRUE(bitmap.Lock());
	BView* view = new BView(bitmap.Bounds(), "v", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	view->SetViewColor(0, 0, 255);
	bitmap.AddChild(view);
	view->ResizeTo(5, 5);
	view->Invalidate();
	bitmap.RemoveChild(view);
	bitmap.Unlock();
	delete view;
	const uint8* bytes = static_cast<const uint8*>(bitmap.Bits());
	for (int32 i = 0; i < bitmap.BitsLength(); i++)
		ASSERT_EQ(bytes[i], 0x5a) << i;
}

// Frames of views in a bitmap are in the bitmap's coordinates: its bounds' corner is the first
// pixel, wherever the bounds start.
TEST(BitmapTest, ViewFramesCountFromTheBitmapsBounds)
{
	// The bounds run from 10 to 29 and from -5 to 14, which makes 20 x 20 pixels. The view at (20,
	// 5) therefore begins at pixel (20 - 10, 5 + 5) = (10, 10), and pixel (9, 9) is the last red
	// one before it.
	BBitmap bitmap(BRect(10, -5, 29, 14), B_RGB32, true);
	BView* whole = new BView(bitmap.Bounds(), "whole", B_FOLLOW_NONE, 0);
	BView* corner = new BView(BRect(20, 5, 29, 14), "corner", B_FOLLOW_NONE, 0);
	bitmap.AddChild(whole);
	bitmap.AddChild(corner);
	ASSERT_TRUE(bitmap.Lock());
	whole->SetHighColor(255, 0, 0);
	whole->FillRect(whole->Bounds());
	corner->SetHighColor(0, 0, 255);
	corner->FillRect(corner->Bounds());
	corner->Sync();
	EXPECT_EQ(corner->ConvertToParent(BPoint(0, 0)), BPoint(20, 5));
	bitmap.Unlock();
	EXPECT_EQ(PixelAt(bitmap, 0, 0), (Rgb{255, 0, 0}));
	EXPECT_EQ(PixelAt(bitmap, 19, 0), (Rgb{255, 0, 0}));
	EXPECT_EQ(PixelAt(bitmap, 9, 9), (Rgb{255, 0, 0}));
	EXPECT_EQ(PixelAt(bitmap, 10, 10), (Rgb{0, 0, 255}));
	EXPECT_EQ(PixelAt(bitmap, 19, 19), (Rgb{0, 0, 255}));
}

TEST(BitmapTest, CopyConstructorCopiesThePixels)
{
	BBitmap source(BRect(0, 0, 4, 4), B_CMAP8);
	memset(source.Bits(), 42, source.BitsLength());
	BBitmap copy(&source);
	ASSERT_TRUE(copy.IsValid());
	EXPECT_EQ(copy.ColorSpace(), B_CMAP8);
	// Compares the padding too: five pixels a row are stored in 8 bytes, so 40 bytes have to
	// match.
	EXPECT_EQ(memcmp(copy.Bits(), source.Bits(), source.BitsLength()), 0);
}

TEST(BitmapTest, DrawingIntoCmap8StoresPaletteIndicesAndReadsBackAsColours)
{
	BBitmap mapped(BRect(0, 0, 9, 9), B_CMAP8, true);
	ASSERT_TRUE(mapped.Lock());
	BView* view = new BView(mapped.Bounds(), "v", B_FOLLOW_NONE, 0);
	mapped.AddChild(view);
	view->SetHighColor(255, 255, 255);
	view->FillRect(mapped.Bounds());
	view->SetHighColor(255, 0, 0);
	view->FillRect(BRect(0, 0, 4, 9));
	mapped.Unlock();

	const color_map* palette = system_colors();
	const uint8* indices = static_cast<const uint8*>(mapped.Bits());
	// Byte 0 lies in the red half, columns 0 to 4, and byte 9 in the white half. Looking them up
	// in the system palette must give the exact colours, so no particular index is assumed.
	const rgb_color left = palette->color_list[indices[0]];
	const rgb_color right = palette->color_list[indices[9]];
	EXPECT_EQ((Rgb{left.red, left.green, left.blue}), (Rgb{255, 0, 0}));
	EXPECT_EQ((Rgb{right.red, right.green, right.blue}), kWhite);

	BBitmap screen(BRect(0, 0, 9, 9), B_RGB32, true);
	ASSERT_TRUE(screen.Lock());
	BView* target = new BView(screen.Bounds(), "t", B_FOLLOW_NONE, 0);
	screen.AddChild(target);
	target->MovePenTo(0, 0);
	// The source holds palette indices and the destination 32-bit pixels, so the drawing has to
	// convert each one.
	target->DrawBitmap(&mapped);
	EXPECT_EQ(PixelAt(screen, 2, 2), (Rgb{255, 0, 0}));
	EXPECT_EQ(PixelAt(screen, 7, 2), kWhite);
	screen.Unlock();
}

using DrawBitmapTest = BitmapCanvas;

TEST_F(DrawBitmapTest, DrawsAtThePenAndScalesSourceOntoDestination)
{
	BBitmap red(BRect(0, 0, 1, 1), B_RGB32);
	memset(red.Bits(), 0, red.BitsLength());
	// A row of two pixels is exactly 8 bytes with no padding, so the four pixels can be walked as
	// one run; offset 2 is the red byte.
	for (int32 i = 0; i < 4; i++)
		static_cast<uint8*>(red.Bits())[i * 4 + 2] = 255;

	// The pen marks the top left corner, so the 2 x 2 bitmap covers columns 3 to 4 and rows 4 to
	// 5.
	fView->MovePenTo(3, 4);
	fView->DrawBitmap(&red);
	EXPECT_EQ(At(3, 4), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(4, 5), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(5, 5), kWhite);
	EXPECT_EQ(Count(Rgb{255, 0, 0}), 4);

	Clear(kWhite);
	// Inclusive edges make the destination 8 x 4, so each source pixel grows to 4 x 2 and 32
	// pixels turn red.
	fView->DrawBitmap(&red, red.Bounds(), BRect(10, 10, 17, 13));
	EXPECT_EQ(Count(Rgb{255, 0, 0}), 8 * 4);
	EXPECT_EQ(At(17, 13), (Rgb{255, 0, 0}));
}

TEST_F(DrawBitmapTest, OverSkipsTransparentPixelsAndAlphaBlends)
{
	BBitmap picture(BRect(0, 0, 1, 0), B_RGBA32);
	uint8* bytes = static_cast<uint8*>(picture.Bits());
	// Pixel 0: the transparent magic colour; pixel 1: black at half alpha.
	const uint8 pixels[8] = {0x77, 0x74, 0x77, 0x74, 0, 0, 0, 128};
	memcpy(bytes, pixels, sizeof(pixels));

	fView->SetDrawingMode(B_OP_OVER);
	fView->DrawBitmap(&picture, BPoint(0, 0));
	EXPECT_EQ(At(0, 0), kWhite);
	// B_OP_OVER pays no heed to the half alpha: a pixel that is not the transparent colour is
	// copied whole.
	EXPECT_EQ(At(1, 0), kBlack);

	Clear(kWhite);
	fView->SetDrawingMode(B_OP_ALPHA);
	fView->DrawBitmap(&picture, BPoint(0, 0));
	// Black at alpha 128 leaves 255 * (1 - 128 / 255) = 127 of the white; the tolerance of 1
	// allows for rounding in the blend.
	EXPECT_NEAR(At(1, 0).red, 127, 1);
}

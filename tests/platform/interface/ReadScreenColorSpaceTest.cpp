// Reading the screen into 8-bit bitmaps: each pixel is the screen's colour converted as the
// bitmap's colour space keeps colours, and what lies off the screen keeps the bitmap's bytes.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <Screen.h>

#include "common/DesktopTesting.h"

namespace {

using saffron::test::DesktopTest;
using saffron::test::ShowWindow;
using saffron::test::WindowPtr;

constexpr BRect kFrame(100, 100, 139, 109);

// Four-pixel columns of colours that convert differently: cube entries, greys on and off the
// palette's ramp, colours between entries, the transparent magic colour, and runs of one colour
// broken by one pixel of another.
const rgb_color kColumns[] = {
	{0, 0, 0, 255},
	{255, 255, 255, 255},
	{51, 102, 153, 255},
	{128, 128, 128, 255},
	{7, 7, 7, 255},
	{200, 30, 99, 255},
	{0x77, 0x74, 0x77, 255},
	{1, 254, 127, 255},
	{255, 0, 0, 255},
	{250, 251, 252, 255},
};

class StripesView : public BView {
public:
	explicit StripesView(BRect frame) :
		BView(frame, "stripes", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect) override
	{
		for (int32 i = 0; i < int32(std::size(kColumns)); i++) {
			SetHighColor(kColumns[i]);
			FillRect(BRect(4 * i, 0, 4 * i + 3, 9));
		}
		// One pixel of another colour inside a run.
		SetHighColor(kColumns[5]);
		FillRect(BRect(1, 4, 1, 4));
	}
};

class ReadScreenColorSpaceTest : public DesktopTest {
protected:
	void SetUp() override
	{
		fWindow = ShowWindow(kFrame,
			[](BWindow* window) { window->AddChild(new StripesView(kFrame.OffsetToCopy(0, 0))); });
	}

	// The screen's pixels of `area` read into a B_RGB32 bitmap, as 0xAARRGGBB values.
	static std::vector<rgb_color> ReadColors(BRect area)
	{
		BBitmap bitmap(area.OffsetToCopy(0, 0), B_RGB32);
		EXPECT_EQ(saffron::Desktop::ReadScreen(&bitmap, area), B_OK);
		std::vector<rgb_color> colors;
		for (int32 y = 0; y <= area.IntegerHeight(); y++) {
			const uint8* row = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow();
			for (int32 x = 0; x <= area.IntegerWidth(); x++)
				colors.push_back(make_color(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
		}
		return colors;
	}

	WindowPtr fWindow;
};

uint8 Gray(rgb_color color)
{
	return uint8((77 * color.red + 150 * color.green + 29 * color.blue + 128) >> 8);
}

TEST_F(ReadScreenColorSpaceTest, EightBitSpacesHoldTheScreenColoursConverted)
{
	// One column of the desktop on each side as well.
	const BRect area = kFrame.InsetByCopy(-1, 0);
	const std::vector<rgb_color> colors = ReadColors(area);
	for (color_space space : {B_CMAP8, B_GRAY8}) {
		SCOPED_TRACE(space == B_CMAP8 ? "B_CMAP8" : "B_GRAY8");
		BBitmap bitmap(area.OffsetToCopy(0, 0), space);
		ASSERT_EQ(saffron::Desktop::ReadScreen(&bitmap, area), B_OK);
		const int32 width = area.IntegerWidth() + 1;
		for (int32 y = 0; y <= area.IntegerHeight(); y++) {
			const uint8* row = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow();
			for (int32 x = 0; x < width; x++) {
				const rgb_color color = colors[size_t(y * width + x)];
				const uint8 expected =
					space == B_CMAP8 ? BScreen().IndexForColor(color) : Gray(color);
				ASSERT_EQ(row[x], expected) << "at (" << x << ", " << y << ")";
			}
		}
	}
}

TEST_F(ReadScreenColorSpaceTest, PixelsOffTheScreenKeepTheBitmapsBytes)
{
	const BRect screen = BScreen().Frame();
	// Four columns and two rows past the bottom-right corner.
	const BRect area(screen.right - 3, screen.bottom - 3, screen.right + 4, screen.bottom + 2);
	const std::vector<rgb_color> onScreen =
		ReadColors(BRect(area.left, area.top, screen.right, screen.bottom));
	for (color_space space : {B_CMAP8, B_GRAY8}) {
		BBitmap bitmap(area.OffsetToCopy(0, 0), space);
		memset(bitmap.Bits(), 77, size_t(bitmap.BitsLength()));
		ASSERT_EQ(saffron::Desktop::ReadScreen(&bitmap, area), B_OK);
		for (int32 y = 0; y < 6; y++) {
			const uint8* row = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow();
			for (int32 x = 0; x < 8; x++) {
				uint8 expected = 77;
				if (x < 4 && y < 4) {
					const rgb_color color = onScreen[size_t(y * 4 + x)];
					expected = space == B_CMAP8 ? BScreen().IndexForColor(color) : Gray(color);
				}
				EXPECT_EQ(row[x], expected) << "at (" << x << ", " << y << ")";
			}
		}
	}
}

} // namespace

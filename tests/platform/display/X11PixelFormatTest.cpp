// Kit pixels to X true-colour pixels and back, for the layouts servers use.
#include <gtest/gtest.h>

#include "display/X11PixelFormat.h"

namespace {

using saffron::display::X11PixelFormat;

// Converts pixels between the kit's alpha, red, green, blue order and server layouts given as red,
// green and blue masks. Alpha is dropped on the way to the server and comes back as 0xff, so only
// opaque pixels survive a round trip.
TEST(X11PixelFormatTest, TwentyFourBitPixelsAreTheKitsOwn)
{
	const X11PixelFormat format(0xff0000, 0xff00, 0xff);
	EXPECT_TRUE(format.IsRgb32());
	EXPECT_EQ(format.ToNative(0xff3c78c8u), 0x3c78c8ul);
	EXPECT_EQ(format.ToNative(0x003c78c8u), 0x3c78c8ul);
	EXPECT_EQ(format.FromNative(0x3c78c8), 0xff3c78c8u);
}

TEST(X11PixelFormatTest, SwappedChannelsAreMovedIntoPlace)
{
	const X11PixelFormat format(0xff, 0xff00, 0xff0000);
	EXPECT_FALSE(format.IsRgb32());
	// Red 0x11 moves from the high byte to the low one and blue 0x33 the other way, while green
	// stays.
	EXPECT_EQ(format.ToNative(0xff112233u), 0x332211ul);
	EXPECT_EQ(format.FromNative(0x332211), 0xff112233u);
}

TEST(X11PixelFormatTest, SixteenBitPixelsKeepTheHighBitsAndWidenBackToFull)
{
	const X11PixelFormat format(0xf800, 0x07e0, 0x001f);
	EXPECT_EQ(format.ToNative(0xffffffffu), 0xfffful);
	EXPECT_EQ(format.ToNative(0xff000000u), 0ul);
	EXPECT_EQ(format.ToNative(0xffff0000u), 0xf800ul);
	EXPECT_EQ(format.ToNative(0xff00ff00u), 0x07e0ul);
	EXPECT_EQ(format.ToNative(0xff0000ffu), 0x001ful);
	// 0x84 has the five high bits 10000 and the six high bits 100001.
	EXPECT_EQ(format.ToNative(0xff848484u), (0x10ul << 11) | (0x21ul << 5) | 0x10ul);
	// Full five- and six-bit channels must widen to 0xff; a bare shift would leave 0xf8 and 0xfc,
	// and white would turn grey.
	EXPECT_EQ(format.FromNative(0xffff), 0xffffffffu);
	EXPECT_EQ(format.FromNative(0xf800), 0xffff0000u);
	EXPECT_EQ(format.FromNative(0), 0xff000000u);
}

TEST(X11PixelFormatTest, ThirtyBitPixelsSpreadEightBitsOverTen)
{
	const X11PixelFormat format(0x3ff00000, 0x000ffc00, 0x000003ff);
	EXPECT_EQ(format.ToNative(0xffffffffu), 0x3ffffffful);
	EXPECT_EQ(format.ToNative(0xff000000u), 0ul);
	EXPECT_EQ(format.FromNative(0x3fffffff), 0xffffffffu);
	// Eight bits widened to ten and narrowed again must return unchanged, at both ends of the
	// range and around its middle.
	for (uint32 value : {0u, 1u, 0x7fu, 0x80u, 0xfeu, 0xffu}) {
		const uint32 pixel = 0xff000000u | (value << 16) | (value << 8) | value;
		EXPECT_EQ(format.FromNative(format.ToNative(pixel)), pixel) << value;
	}
}

} // namespace

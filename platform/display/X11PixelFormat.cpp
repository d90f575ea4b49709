// Conversions between kit pixels and X true-colour pixels.
#include "X11PixelFormat.h"

#include <bit>

namespace saffron::display {

// Converts single pixels by splitting them into three channels, each described by the position and
// width of its mask. The constructor works the masks out once through _ChannelOf; ToNative and
// FromNative then scale each channel with _ToNative and _FromNative, or skip scaling when the X
// layout already equals the kit's.
X11PixelFormat::X11PixelFormat(
	unsigned long redMask, unsigned long greenMask, unsigned long blueMask) :
	fRed(_ChannelOf(redMask)),
	fGreen(_ChannelOf(greenMask)),
	fBlue(_ChannelOf(blueMask)),
	fIsRgb32(redMask == 0xff0000 && greenMask == 0xff00 && blueMask == 0xff)
{
}

X11PixelFormat::Channel X11PixelFormat::_ChannelOf(unsigned long mask)
{
	Channel channel;
	channel.mask = mask;
	if (mask == 0)
		return channel;
	// Position and width describe the mask fully only when its bits are adjacent: 0xf800 gives
	// shift 11 and 5 bits.
	channel.shift = std::countr_zero(mask);
	channel.bits = std::popcount(mask);
	return channel;
}

unsigned long X11PixelFormat::_ToNative(uint32 value, const Channel& channel)
{
	if (channel.bits == 0)
		return 0;
	// Keep the most significant bits of the 8-bit value, or repeat them into a wider channel.
	unsigned long scaled = channel.bits <= 8
		? value >> (8 - channel.bits)
		: (static_cast<unsigned long>(value) * ((1ul << channel.bits) - 1) + 127) / 255;
	return (scaled << channel.shift) & channel.mask;
}

uint32 X11PixelFormat::_FromNative(unsigned long pixel, const Channel& channel)
{
	// Without this, an empty mask would make the maximum 0 and the division below would fail.
	if (channel.bits == 0)
		return 0;
	const unsigned long value = (pixel & channel.mask) >> channel.shift;
	const unsigned long maximum = (1ul << channel.bits) - 1;
	// Adding half the maximum rounds to nearest: in 5 bits, 31 gives 255 and 16 gives 132.
	return static_cast<uint32>((value * 255 + maximum / 2) / maximum);
}

unsigned long X11PixelFormat::ToNative(uint32 pixel) const
{
	if (fIsRgb32)
		return pixel & 0xffffff;
	return _ToNative((pixel >> 16) & 0xff, fRed) | _ToNative((pixel >> 8) & 0xff, fGreen) |
		_ToNative(pixel & 0xff, fBlue);
}

uint32 X11PixelFormat::FromNative(unsigned long pixel) const
{
	if (fIsRgb32)
		return 0xff000000u | static_cast<uint32>(pixel & 0xffffff);
	return 0xff000000u | (_FromNative(pixel, fRed) << 16) | (_FromNative(pixel, fGreen) << 8) |
		_FromNative(pixel, fBlue);
}

} // namespace saffron::display

// How the kit's 32-bit pixels map to the pixels of an X true-colour visual and back.
#pragma once

#include <SupportDefs.h>

namespace saffron::display {

// A true-colour pixel layout given by its three channel masks. Kit pixels are 0xAARRGGBB
// (B_RGB32 as a little-endian uint32); X pixels hold each channel in the bits of its mask.
class X11PixelFormat {
public:
	X11PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

	// The X pixel for a kit pixel; alpha is dropped.
	unsigned long ToNative(uint32 pixel) const;
	// The kit pixel for an X pixel, alpha 255. Channels narrower than 8 bits are widened so
	// that their full value gives 255.
	uint32 FromNative(unsigned long pixel) const;

	// True when X pixels are kit pixels (masks 0xff0000, 0xff00, 0xff), so rows of 32-bit pixels
	// in the same byte order can be copied as they are.
	bool IsRgb32() const { return fIsRgb32; }

private:
	struct Channel {
		int shift = 0;
		int bits = 0;
		unsigned long mask = 0;
	};

	static Channel _ChannelOf(unsigned long mask);
	static unsigned long _ToNative(uint32 value, const Channel& channel);
	static uint32 _FromNative(unsigned long pixel, const Channel& channel);

	Channel fRed;
	Channel fGreen;
	Channel fBlue;
	bool fIsRgb32;
};

} // namespace saffron::display

// A window's pixels as last presented, in the server's format, and their way to the server.
#pragma once

#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include "X11Context.h"
#include "render/ClipList.h"

namespace saffron::display {

// Lives in shared memory that the server reads (MIT-SHM) when the context offers it, in our
// own memory sent with XPutImage otherwise. Writing changes only our copy; Put sends an area
// to a window. Shared images are written while the server may still be reading an earlier Put
// of the same image: a window can then show a mix for a moment, but the last Put of an area
// always shows the last pixels written there.
class X11Image {
public:
	// `width` x `height` pixels of `fill`. Not valid when the memory cannot be had.
	X11Image(const X11Context& context, int32 width, int32 height, rgb_color fill);
	~X11Image();

	X11Image(const X11Image&) = delete;
	X11Image& operator=(const X11Image&) = delete;

	bool IsValid() const { return fImage != nullptr; }
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	bool IsShared() const { return fShared; }

	// Stores `pixels` (kit pixels, rows of `area`'s width) at `area`, clipped to the image.
	void Write(const render::IntRect& area, const uint32* pixels);
	// Sends `area`, clipped to the image, to the same place in `window`.
	void Put(Window window, const render::IntRect& area) const;

	// The kit pixels of an image the server made (XGetImage), rows of its width.
	static void ReadPixels(
		XImage* image, const X11PixelFormat& format, std::vector<uint32>& pixels);

private:
	bool _CreateShared();
	bool _CreatePlain();
	// Rows of 32-bit pixels in the kit's layout and byte order can be copied as they are.
	static bool _IsNative(const XImage* image, const X11PixelFormat& format);

	const X11Context& fContext;
	int32 fWidth;
	int32 fHeight;
	XImage* fImage;
	XShmSegmentInfo fSegment;
	bool fShared;
};

} // namespace saffron::display

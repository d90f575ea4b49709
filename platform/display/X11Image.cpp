// Window images in shared memory or our own, converted to the server's pixel format.
#include "X11Image.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xutil.h>

namespace saffron::display {

namespace {

// Packs a colour into a kit pixel, 0xAARRGGBB with the top byte always 0xff whatever the colour's
// own alpha: red 255, green 128, blue 0 gives 0xffff8000.
constexpr uint32 PackRgb32(rgb_color color)
{
	return 0xff000000u | (uint32(color.red) << 16) | (uint32(color.green) << 8) | color.blue;
}

// This machine's byte order in Xlib's terms, to compare with an XImage's byte_order.
constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

} // namespace

// Tries shared memory first and falls back to plain memory when that fails. With an empty size, or
// when both fail, fImage stays null, and Write and Put then do nothing. The fill goes through
// Write one row at a time, so it is converted to the server's format like any other pixels.
X11Image::X11Image(const X11Context& context, int32 width, int32 height, rgb_color fill) :
	fContext(context),
	fWidth(width),
	fHeight(height),
	fImage(nullptr),
	fSegment{},
	fShared(false)
{
	if (width <= 0 || height <= 0)
		return;
	if (!(context.shm && _CreateShared()) && !_CreatePlain())
		return;
	const uint32 pixel = PackRgb32(fill);
	std::vector<uint32> row(static_cast<size_t>(width), pixel);
	for (int32 y = 0; y < height; y++)
		Write(render::IntRect(0, y, width - 1, y), row.data());
}

X11Image::~X11Image()
{
	if (fImage == nullptr)
		return;
	if (fShared) {
		// The server drops its attachment after the requests already sent that read it.
		XShmDetach(fContext.display, &fSegment);
		// The pixels belong to the segment, so the image lets go of them here and shmdt unmaps
		// them last.
		fImage->data = nullptr;
		XDestroyImage(fImage);
		shmdt(fSegment.shmaddr);
	} else {
		XDestroyImage(fImage);
	}
}

// Sets fImage and fShared only once every step has succeeded. A step that fails first undoes the
// ones before it, so that _CreatePlain can start afresh.
bool X11Image::_CreateShared()
{
	XImage* image = XShmCreateImage(fContext.display, fContext.visual,
		static_cast<unsigned int>(fContext.depth), ZPixmap, nullptr, &fSegment,
		static_cast<unsigned int>(fWidth), static_cast<unsigned int>(fHeight));
	if (image == nullptr)
		return false;
	// Rows may be padded, so the size comes from bytes_per_line rather than from the width.
	const size_t size = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(fHeight);
	fSegment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
	if (fSegment.shmid < 0) {
		XDestroyImage(image);
		return false;
	}
	void* address = shmat(fSegment.shmid, nullptr, 0);
	// shmat reports failure as -1, not as null.
	if (address == reinterpret_cast<void*>(-1)) {
		shmctl(fSegment.shmid, IPC_RMID, nullptr);
		XDestroyImage(image);
		return false;
	}
	fSegment.shmaddr = static_cast<char*>(address);
	fSegment.readOnly = False;
	image->data = fSegment.shmaddr;
	if (!XShmAttach(fContext.display, &fSegment)) {
		shmdt(address);
		shmctl(fSegment.shmid, IPC_RMID, nullptr);
		image->data = nullptr;
		XDestroyImage(image);
		return false;
	}
	// Once the server has attached the segment it may be marked for removal: it then goes when
	// both sides have let it go, also when the process ends abruptly.
	XSync(fContext.display, False);
	shmctl(fSegment.shmid, IPC_RMID, nullptr);
	fImage = image;
	fShared = true;
	return true;
}

bool X11Image::_CreatePlain()
{
	// The unit in bits that each row is padded to: 32 for depth 24, 16 for depth 15 or 16, 8 for
	// depth 8. Xlib works out bytes_per_line from it, as the last argument below is 0.
	const int bitmapPad = fContext.depth > 16 ? 32 : (fContext.depth > 8 ? 16 : 8);
	XImage* image = XCreateImage(fContext.display, fContext.visual,
		static_cast<unsigned int>(fContext.depth), ZPixmap, 0, nullptr,
		static_cast<unsigned int>(fWidth), static_cast<unsigned int>(fHeight), bitmapPad, 0);
	if (image == nullptr)
		return false;
	// XDestroyImage frees the data with free().
	image->data = static_cast<char*>(
		calloc(static_cast<size_t>(image->bytes_per_line), static_cast<size_t>(fHeight)));
	if (image->data == nullptr) {
		XDestroyImage(image);
		return false;
	}
	fImage = image;
	return true;
}

bool X11Image::_IsNative(const XImage* image, const X11PixelFormat& format)
{
	return format.IsRgb32() && image->bits_per_pixel == 32 && image->byte_order == kNativeByteOrder;
}

void X11Image::Write(const render::IntRect& area, const uint32* pixels)
{
	if (fImage == nullptr)
		return;
	const render::IntRect visible = area & render::IntRect(0, 0, fWidth - 1, fHeight - 1);
	if (!visible.IsValid())
		return;
	// The source keeps the row length of the unclipped area. An area from (-2, -1) to (7, 4) has
	// rows of 10 pixels, so the first visible pixel, (0, 0), is source[1 * 10 + 2].
	const int32 sourceWidth = area.PixelWidth();
	const uint32* source = pixels + static_cast<size_t>(visible.top - area.top) * sourceWidth +
		(visible.left - area.left);
	const bool native = _IsNative(fImage, fContext.format);
	for (int32 y = visible.top; y <= visible.bottom; y++, source += sourceWidth) {
		if (native) {
			memcpy(fImage->data + static_cast<size_t>(y) * fImage->bytes_per_line +
					static_cast<size_t>(visible.left) * 4,
				source, static_cast<size_t>(visible.PixelWidth()) * 4);
			continue;
		}
		for (int32 x = 0; x < visible.PixelWidth(); x++)
			XPutPixel(fImage, visible.left + x, y, fContext.format.ToNative(source[x]));
	}
}

void X11Image::Put(Window window, const render::IntRect& area) const
{
	if (fImage == nullptr)
		return;
	const render::IntRect visible = area & render::IntRect(0, 0, fWidth - 1, fHeight - 1);
	if (!visible.IsValid())
		return;
	const auto width = static_cast<unsigned int>(visible.PixelWidth());
	const auto height = static_cast<unsigned int>(visible.PixelHeight());
	if (fShared) {
		// The final False asks for no completion event, so nothing here tells when the server has
		// finished reading.
		XShmPutImage(fContext.display, window, fContext.gc, fImage, visible.left, visible.top,
			visible.left, visible.top, width, height, False);
	} else {
		// Here the pixels are copied into the request, so a later Write cannot alter what was
		// sent.
		XPutImage(fContext.display, window, fContext.gc, fImage, visible.left, visible.top,
			visible.left, visible.top, width, height);
	}
}

void X11Image::ReadPixels(XImage* image, const X11PixelFormat& format, std::vector<uint32>& pixels)
{
	// A negative size counts as zero and gives an empty result.
	const auto width = static_cast<size_t>(std::max(image->width, 0));
	const auto height = static_cast<size_t>(std::max(image->height, 0));
	pixels.resize(width * height);
	const bool native = _IsNative(image, format);
	for (size_t y = 0; y < height; y++) {
		uint32* target = pixels.data() + y * width;
		if (native) {
			// Rows are packed without padding in the result, while the image's rows lie
			// bytes_per_line apart.
			memcpy(target, image->data + y * static_cast<size_t>(image->bytes_per_line), width * 4);
			// The server's top byte carries no colour, so it is made opaque: 0x00336699 becomes
			// 0xff336699.
			for (size_t x = 0; x < width; x++)
				target[x] |= 0xff000000u;
			continue;
		}
		for (size_t x = 0; x < width; x++) {
			target[x] =
				format.FromNative(XGetPixel(image, static_cast<int>(x), static_cast<int>(y)));
		}
	}
}

} // namespace saffron::display

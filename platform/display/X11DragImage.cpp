// The drag picture's window: made shaped and input-transparent, moved with the pointer.
#include "X11DragImage.h"

#include <X11/extensions/shape.h>

#include "render/IntRect.h"

namespace saffron::display {

X11DragImage::X11DragImage(const X11Context& context, int32 width, int32 height,
	const std::vector<uint32>& pixels, BPoint offset) :
	fContext(context),
	fWindow(0),
	fWidth(width),
	fHeight(height),
	fOffsetX(render::RoundToPixel(offset.x)),
	fOffsetY(render::RoundToPixel(offset.y)),
	fMapped(false)
{
	::Display* display = context.display;
	XSetWindowAttributes attributes{};
	attributes.override_redirect = True;
	attributes.border_pixel = 0;
	attributes.colormap = context.colormap;
	attributes.save_under = True;
	attributes.event_mask = ExposureMask;
	fWindow = XCreateWindow(display, context.root, 0, 0, static_cast<unsigned int>(width),
		static_cast<unsigned int>(height), 0, context.depth, InputOutput, context.visual,
		CWOverrideRedirect | CWBorderPixel | CWColormap | CWSaveUnder | CWEventMask, &attributes);

	// The window's shape: the runs of each row that are at least half opaque.
	std::vector<XRectangle> runs;
	for (int32 y = 0; y < height; y++) {
		const uint32* row = pixels.data() + static_cast<size_t>(y) * width;
		for (int32 x = 0; x < width;) {
			if ((row[x] >> 24) < 128) {
				x++;
				continue;
			}
			const int32 start = x;
			while (x < width && (row[x] >> 24) >= 128)
				x++;
			runs.push_back(XRectangle{static_cast<short>(start), static_cast<short>(y),
				static_cast<unsigned short>(x - start), 1});
		}
	}
	XShapeCombineRectangles(display, fWindow, ShapeBounding, 0, 0, runs.data(),
		static_cast<int>(runs.size()), ShapeSet, YXBanded);
	// No input at all: events go to the window beneath.
	XShapeCombineRectangles(display, fWindow, ShapeInput, 0, 0, nullptr, 0, ShapeSet, YXBanded);

	fImage = std::make_unique<X11Image>(context, width, height, rgb_color{0, 0, 0, 255});
	if (fImage->IsValid()) {
		std::vector<uint32> opaque(pixels);
		for (uint32& pixel : opaque)
			pixel |= 0xff000000u;
		fImage->Write(render::IntRect(0, 0, width - 1, height - 1), opaque.data());
	}
}

X11DragImage::~X11DragImage()
{
	fImage.reset();
	if (fWindow != 0)
		XDestroyWindow(fContext.display, fWindow);
}

void X11DragImage::Follow(int32 pointerX, int32 pointerY)
{
	XMoveWindow(fContext.display, fWindow, pointerX - fOffsetX, pointerY - fOffsetY);
	if (!fMapped) {
		XMapRaised(fContext.display, fWindow);
		fMapped = true;
	} else {
		XRaiseWindow(fContext.display, fWindow);
	}
	// Drawn at once, not only when the server asks: the move may have uncovered nothing.
	Repaint();
}

void X11DragImage::Repaint()
{
	if (fImage != nullptr && fImage->IsValid())
		fImage->Put(fWindow, render::IntRect(0, 0, fWidth - 1, fHeight - 1));
}

} // namespace saffron::display

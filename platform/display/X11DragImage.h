// The picture that follows the pointer while a message is dragged, as an X11 window of its own.
#pragma once

#include <memory>
#include <vector>

#include <X11/Xlib.h>

#include <Point.h>

#include "X11Context.h"
#include "X11Image.h"

namespace saffron::display {

// Lives on the display thread. An override-redirect window above the others, shaped to the
// picture's pixels of at least half alpha (the others let what lies beneath show), that takes no
// pointer input, so that the windows under it still get the pointer's events.
class X11DragImage {
public:
	// `pixels` are 0xAARRGGBB values in rows of `width`; the picture's top-left corner stands
	// `offset` up and left of the pointer.
	X11DragImage(const X11Context& context, int32 width, int32 height,
		const std::vector<uint32>& pixels, BPoint offset);
	~X11DragImage();

	X11DragImage(const X11DragImage&) = delete;
	X11DragImage& operator=(const X11DragImage&) = delete;

	Window NativeWindow() const { return fWindow; }
	// Puts the picture under the pointer at `pointer` (screen pixels) and shows it.
	void Follow(int32 pointerX, int32 pointerY);
	void Repaint();

private:
	const X11Context& fContext;
	Window fWindow;
	std::unique_ptr<X11Image> fImage;
	int32 fWidth;
	int32 fHeight;
	int32 fOffsetX;
	int32 fOffsetY;
	bool fMapped;
};

} // namespace saffron::display

// The one drag and drop of the process: the dragged message until the buttons are released.
#pragma once

#include <memory>
#include <mutex>

#include <Bitmap.h>
#include <Message.h>
#include <Messenger.h>
#include <Point.h>

namespace saffron {

namespace render {
class Surface;
} // namespace render

// Posted to the window a message is dropped on: "message" (the dropped message, drop fields
// added) and "where" (the screen point), for the view there.
constexpr uint32 kDropMessage = '_DRP';
// Posted by the window that follows the drag to another window of the process the pointer
// carries the message over: "message" (the dragged message) and "where" (the screen point),
// for the view there; and, when the pointer has left it, kDragExitedMessage ("message").
constexpr uint32 kDragMovedMessage = '_DRM';
constexpr uint32 kDragExitedMessage = '_DRX';

// Shared by every window of the process, so a message dragged out of one window can be dropped
// on another. A new drag replaces one in progress.
class DragSession {
public:
	DragSession();
	~DragSession();

	static DragSession& Default();

	// Starts dragging a copy of `message`; `offset` is the pointer's place in what is dragged.
	// `image` (B_RGBA32; the session keeps it) follows the pointer on the display until the
	// drag ends.
	void Begin(const BMessage& message, BPoint offset, std::unique_ptr<render::Surface> image);
	// What stands for a dragged rectangle `width` x `height` (BRect sizes): its outline, in
	// pixels that alternate black and white. And a dragged bitmap as `mode` draws it: opaque,
	// without the transparent colour (B_OP_OVER), or by its alpha (B_OP_ALPHA).
	static std::unique_ptr<render::Surface> OutlineImage(float width, float height);
	static std::unique_ptr<render::Surface> BitmapImage(const BBitmap& bitmap, drawing_mode mode);
	bool IsActive() const;
	// A copy of the dragged message; false when nothing is dragged.
	bool GetMessage(BMessage& _message) const;
	// Ends the drag, giving the message with its drop point (screen coordinates) and offset
	// added; false when nothing was dragged.
	bool End(BPoint screenPoint, BMessage& _dropped);
	// Notes the window the pointer now carries the message over (an invalid messenger for
	// none) and gives the one it was over before.
	BMessenger MoveOver(const BMessenger& window);

private:
	mutable std::mutex fLock;
	bool fActive = false;
	BMessage fMessage;
	BPoint fOffset;
	std::unique_ptr<render::Surface> fImage;
	BMessenger fOver;
};

} // namespace saffron

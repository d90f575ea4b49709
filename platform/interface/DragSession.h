// The one drag and drop of the process: the dragged message until the buttons are released.
#pragma once

#include <memory>
#include <mutex>

#include <Bitmap.h>
#include <Message.h>
#include <Point.h>

namespace saffron {

// Posted to the window a message is dropped on: "message" (the dropped message, drop fields
// added) and "where" (the screen point), for the view there.
constexpr uint32 kDropMessage = '_DRP';

// Shared by every window of the process, so a message dragged out of one window can be dropped
// on another. A new drag replaces one in progress.
class DragSession {
public:
	static DragSession& Default();

	// Starts dragging a copy of `message`; `offset` is the pointer's place in what is dragged.
	// The session keeps `bitmap`, which stands for the dragged thing.
	void Begin(const BMessage& message, BPoint offset, std::unique_ptr<BBitmap> bitmap);
	bool IsActive() const;
	// A copy of the dragged message; false when nothing is dragged.
	bool GetMessage(BMessage& _message) const;
	// Ends the drag, giving the message with its drop point (screen coordinates) and offset
	// added; false when nothing was dragged.
	bool End(BPoint screenPoint, BMessage& _dropped);

private:
	mutable std::mutex fLock;
	bool fActive = false;
	BMessage fMessage;
	BPoint fOffset;
	std::unique_ptr<BBitmap> fBitmap;
};

} // namespace saffron

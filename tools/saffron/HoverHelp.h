// Help bubbles for a window's widgets: shown when the pointer rests on one, hidden when it leaves.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include <Handler.h>
#include <Point.h>
#include <String.h>

class BMessageRunner;
class BView;
class MBubble;

namespace saffron::tool {

// The window hands every B_MOUSE_MOVED it dispatches to PointerMoved, which re-arms a one-shot
// BMessageRunner; when the pointer has rested for kRestTime on a view with a help text (or on a
// child of one), the bubble shows that text beside the pointer. It is hidden when the pointer moves
// onto another view, on a click and when the window is deactivated.
//
// Added to the window as a handler, so that the runner's message reaches it; everything but
// WaitForShown runs in the window's thread with its lock held.
class HoverHelp : public BHandler {
public:
	static constexpr bigtime_t kRestTime = 500000;

	// `bubble` stays the caller's and must outlive the handler's window.
	explicit HoverHelp(MBubble* bubble);
	~HoverHelp() override;

	// The text for `view` and its children; the view must belong to this handler's window.
	void SetHelp(BView* view, const char* text);

	// `where` is in the window's coordinates.
	void PointerMoved(BPoint where);
	void Hide();

	void MessageReceived(BMessage* message) override;

	// How many times a bubble was shown; safe from any thread.
	int32 CountShown();
	// Waits until more than `count` bubbles were shown, at most `timeout` microseconds; false when
	// the time ran out. From any thread but the window's.
	bool WaitForShown(int32 count, bigtime_t timeout);

private:
	// The view under `where` (window coordinates) that has a help text, or null.
	BView* _HelpedViewAt(BPoint where) const;
	void _Show();

	MBubble* fBubble;
	std::map<BView*, BString> fTexts;
	std::unique_ptr<BMessageRunner> fRest;
	// Tells the runner's messages apart, so that one sent just before a re-arm is ignored.
	int32 fRestSerial;
	BView* fRestingOn;
	BView* fShowingFor;

	std::mutex fShownMutex;
	std::condition_variable fShownChanged;
	int32 fShown;
};

} // namespace saffron::tool

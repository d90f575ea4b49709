// The CLIPBOARD selection of the X display: owned and served for this process's copies, read
// from other programs for its pastes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <X11/Xlib.h>

#include <Message.h>
#include <SupportDefs.h>

namespace saffron::display {

// Lives on the display thread, on a window of its own that is never mapped. While this process
// owns the selection it answers TARGETS, UTF8_STRING, TEXT and STRING (Latin-1) requests, in
// INCR chunks when the text is larger than one request may carry. Reading asks the owner for
// UTF8_STRING (STRING if refused) and waits for the answer, at most kReadTimeout, taking only
// the events of that transfer off the queue.
class X11Clipboard {
public:
	explicit X11Clipboard(::Display* display);
	~X11Clipboard();

	X11Clipboard(const X11Clipboard&) = delete;
	X11Clipboard& operator=(const X11Clipboard&) = delete;

	// Takes the selection with `data`, whose "text/plain" is what other programs get.
	status_t Write(const BMessage& data);
	// The content: this process's own while it owns the selection, else the owner's text.
	status_t Read(BMessage* data);
	// Changes seen: each Write, and each time another program took the selection from us.
	uint32 Count() const { return fCount; }

	// Events that concern the selection: true when it was one of them. A program taking the
	// selection away tells the clipboard's watchers.
	bool HandleEvent(const XEvent& event);

private:
	struct Transfer;

	void _Answer(const XSelectionRequestEvent& request);
	// Sets the property for one target; false for a target not served.
	bool _Convert(Window requestor, Atom target, Atom property);
	void _SendChunk(Transfer& transfer);
	// Waits for an event of `type` on our window, at most until `deadline` (system_time()).
	bool _WaitFor(int type, XEvent* _event, bigtime_t deadline);
	bool _ReadText(Atom target, std::string* _text);

	::Display* fDisplay;
	Window fWindow;
	Atom fClipboard;
	Atom fTargets;
	Atom fUtf8;
	Atom fText;
	Atom fIncr;
	Atom fProperty;
	bool fOwned;
	BMessage fData;
	std::string fOwnedText;
	uint32 fCount;
	// INCR transfers to other programs in progress, by requestor window.
	std::map<Window, std::unique_ptr<Transfer>> fTransfers;
	size_t fChunkSize;
};

} // namespace saffron::display

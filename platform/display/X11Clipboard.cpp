// The CLIPBOARD selection: serving this process's copies and reading other programs'.
#include "X11Clipboard.h"

#include <algorithm>
#include <cstring>

#include <poll.h>

#include <X11/Xatom.h>

#include <OS.h>
#include <TypeConstants.h>

#include "app/ClipboardStore.h"
#include "render/Utf8.h"

namespace saffron::display {

namespace {

// Offers this process's copies to other X programs and fetches theirs for pastes. Write takes the
// selection and keeps both the message and its plain text. HandleEvent passes requests to _Answer
// and _Convert, which set a property on the asking window or start a transfer that _SendChunk
// carries on at each deletion. Read goes the other way through _ReadText, which blocks the thread
// while it picks its own window's events off the queue. fOwned chooses between the two sources; it
// is cleared only when HandleEvent sees SelectionClear, so events must keep being handled.
constexpr const char* kTextType = "text/plain";
// How long a paste waits for another program's answer.
constexpr bigtime_t kReadTimeout = 2000000;
// Chunks of an INCR transfer are at most this many bytes, as other programs send them.
constexpr size_t kLargestChunk = 65536;

// UTF-8 to Latin-1 for STRING: characters beyond it become "?".
std::string Latin1(const std::string& text)
{
	std::string latin;
	const char* cursor = text.data();
	const char* end = cursor + text.size();
	while (cursor < end) {
		const uint32 codePoint = render::NextCodePoint(cursor, end);
		// U+00E9 becomes the single byte 0xE9, while U+20AC lies beyond 0xFF and becomes "?".
		latin += codePoint <= 0xff ? static_cast<char>(codePoint) : '?';
	}
	return latin;
}

// Latin-1 from STRING to UTF-8.
std::string FromLatin1(const std::string& text)
{
	std::string utf8;
	for (unsigned char c : text) {
		if (c < 0x80) {
			utf8 += static_cast<char>(c);
		} else {
			// 0xE9 becomes 0xC3 0xA9: its top two bits go into the lead byte, its low six into the
			// second.
			utf8 += static_cast<char>(0xc0 | (c >> 6));
			utf8 += static_cast<char>(0x80 | (c & 0x3f));
		}
	}
	return utf8;
}

} // namespace

// An INCR transfer: what is left to send, chunk by chunk, as the requestor deletes each.
struct X11Clipboard::Transfer {
	Window requestor;
	Atom property;
	Atom type;
	std::string data;
	size_t sent = 0;
	// Set once the empty closing chunk is out; HandleEvent then drops the transfer.
	bool finished = false;
};

X11Clipboard::X11Clipboard(::Display* display) :
	fDisplay(display),
	fWindow(XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0)),
	fOwned(false),
	fCount(0)
{
	// XInternAtoms takes writable strings, hence the arrays. The order must match the atoms[]
	// indices below.
	char names[][24] = {"CLIPBOARD", "TARGETS", "UTF8_STRING", "TEXT", "INCR", "SAFFRON_PASTE"};
	char* pointers[] = {names[0], names[1], names[2], names[3], names[4], names[5]};
	Atom atoms[6];
	XInternAtoms(display, pointers, 6, False, atoms);
	fClipboard = atoms[0];
	fTargets = atoms[1];
	fUtf8 = atoms[2];
	fText = atoms[3];
	fIncr = atoms[4];
	fProperty = atoms[5];
	XSelectInput(display, fWindow, PropertyChangeMask);
	// Text larger than one chunk goes in INCR chunks: a quarter of the largest request (whose
	// size counts four-byte units) leaves room for the request's own fields.
	const long units = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
															: XMaxRequestSize(display);
	// A limit of 65535 units, which is 262140 bytes, gives chunks of 65535 bytes; larger limits
	// stop at kLargestChunk.
	fChunkSize = std::clamp<size_t>(static_cast<size_t>(units), 1024, kLargestChunk);
}

X11Clipboard::~X11Clipboard()
{
	XDestroyWindow(fDisplay, fWindow);
}

status_t X11Clipboard::Write(const BMessage& data)
{
	const void* bytes = nullptr;
	ssize_t size = 0;
	fData = data;
	// Cleared first, so that a copy without text does not offer the text of the copy before it.
	fOwnedText.clear();
	if (data.FindData(kTextType, B_MIME_TYPE, &bytes, &size) == B_OK && size > 0)
		fOwnedText.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
	XSetSelectionOwner(fDisplay, fClipboard, fWindow, CurrentTime);
	// XSetSelectionOwner returns no verdict, so the server is asked who owns the selection now.
	fOwned = XGetSelectionOwner(fDisplay, fClipboard) == fWindow;
	fCount++;
	return fOwned ? B_OK : B_ERROR;
}

status_t X11Clipboard::Read(BMessage* data)
{
	// Our own copy is returned whole, with its other fields. Asking through the server would wait
	// for an answer that only this waiting thread could give.
	if (fOwned) {
		*data = fData;
		return B_OK;
	}
	data->MakeEmpty();
	if (XGetSelectionOwner(fDisplay, fClipboard) == None)
		return B_OK;
	std::string text;
	if (_ReadText(fUtf8, &text)) {
		data->AddData(kTextType, B_MIME_TYPE, text.data(), static_cast<ssize_t>(text.size()));
		return B_OK;
	}
	if (_ReadText(XA_STRING, &text)) {
		const std::string utf8 = FromLatin1(text);
		data->AddData(kTextType, B_MIME_TYPE, utf8.data(), static_cast<ssize_t>(utf8.size()));
	}
	return B_OK;
}

bool X11Clipboard::_WaitFor(int type, XEvent* _event, bigtime_t deadline)
{
	while (true) {
		// When nothing matches, this call also flushes the output buffer, so the request being
		// waited for does go out. Events of other types stay queued for the display's loop.
		if (XCheckTypedWindowEvent(fDisplay, fWindow, type, _event))
			return true;
		const bigtime_t left = deadline - system_time();
		if (left <= 0)
			return false;
		pollfd connection{ConnectionNumber(fDisplay), POLLIN, 0};
		// Rounded up so that the last fraction of a millisecond does not become a zero timeout:
		// 500 microseconds left wait 1 ms, 2000000 wait the cap of 100 ms.
		poll(&connection, 1, static_cast<int>(std::min<bigtime_t>(left / 1000 + 1, 100)));
		// Reads what arrived into the queue, where the check above finds it.
		XEventsQueued(fDisplay, QueuedAfterReading);
	}
}

bool X11Clipboard::_ReadText(Atom target, std::string* _text)
{
	// One deadline covers the answer and the chunks after it; Read's second attempt, for STRING,
	// starts a new one.
	const bigtime_t deadline = system_time() + kReadTimeout;
	// A value left from an earlier read must not pass for this answer.
	XDeleteProperty(fDisplay, fWindow, fProperty);
	XConvertSelection(fDisplay, fClipboard, target, fProperty, fWindow, CurrentTime);
	XEvent event;
	do {
		if (!_WaitFor(SelectionNotify, &event, deadline))
			return false;
	} while (event.xselection.selection != fClipboard);
	// The owner refused this target; Read may still try another.
	if (event.xselection.property == None)
		return false;

	auto readProperty = [&](Atom* _type, std::string* _data) {
		Atom type = None;
		int format = 0;
		unsigned long count = 0;
		unsigned long after = 0;
		unsigned char* value = nullptr;
		// The length counts four-byte units and is large enough to take the value in one call.
		// Passing True deletes the property once it is read to the end, which in an INCR transfer
		// asks the owner for the next chunk.
		if (XGetWindowProperty(fDisplay, fWindow, fProperty, 0, 0x1fffffff, True, AnyPropertyType,
				&type, &format, &count, &after, &value) != Success)
			return false;
		*_type = type;
		const size_t bytes = count * static_cast<size_t>(format / 8);
		if (value != nullptr) {
			_data->assign(reinterpret_cast<char*>(value), bytes);
			XFree(value);
		}
		return true;
	};
	Atom type = None;
	std::string data;
	if (!readProperty(&type, &data))
		return false;
	if (type != fIncr) {
		*_text = data;
		return true;
	}
	// INCR: the owner sends chunks, each when we deleted the one before; an empty one ends.
	_text->clear();
	while (true) {
		do {
			if (!_WaitFor(PropertyNotify, &event, deadline))
				return false;
		} while (event.xproperty.atom != fProperty || event.xproperty.state != PropertyNewValue);
		std::string chunk;
		if (!readProperty(&type, &chunk))
			return false;
		if (chunk.empty())
			return true;
		*_text += chunk;
	}
}

bool X11Clipboard::HandleEvent(const XEvent& event)
{
	switch (event.type) {
	case SelectionRequest:
		if (event.xselectionrequest.owner != fWindow)
			return false;
		_Answer(event.xselectionrequest);
		return true;
	case SelectionClear:
		if (event.xselectionclear.window != fWindow)
			return false;
		// Clearing fOwned makes the next Read ask the new owner; fData stays but is no longer
		// used.
		if (event.xselectionclear.selection == fClipboard && fOwned) {
			fOwned = false;
			fCount++;
			NotifyClipboardWatchers("system");
		}
		return true;
	case PropertyNotify: {
		auto found = fTransfers.find(event.xproperty.window);
		if (found == fTransfers.end())
			return false;
		Transfer& transfer = *found->second;
		// The deletion means the requestor has taken the previous piece and is ready for another.
		if (event.xproperty.atom == transfer.property && event.xproperty.state == PropertyDelete) {
			_SendChunk(transfer);
			if (transfer.finished) {
				XSelectInput(fDisplay, transfer.requestor, NoEventMask);
				fTransfers.erase(found);
			}
		}
		return true;
	}
	case DestroyNotify:
		return fTransfers.erase(event.xdestroywindow.window) > 0;
	default:
		return false;
	}
}

void X11Clipboard::_Answer(const XSelectionRequestEvent& request)
{
	// Old clients name no property: the target stands for it.
	const Atom property = request.property != None ? request.property : request.target;
	// _Convert writes to the requestor's window, so it must come last, after both ownership tests.
	const bool served = request.selection == fClipboard && fOwned &&
		_Convert(request.requestor, request.target, property);
	XEvent reply{};
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = fDisplay;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	// None tells the requestor it was refused. The reply goes out either way, so the requestor is
	// not left waiting.
	reply.xselection.property = served ? property : None;
	reply.xselection.time = request.time;
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
}

bool X11Clipboard::_Convert(Window requestor, Atom target, Atom property)
{
	if (target == fTargets) {
		const Atom targets[] = {fTargets, fUtf8, fText, XA_STRING};
		XChangeProperty(fDisplay, requestor, property, XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<const unsigned char*>(targets), 4);
		return true;
	}
	Atom type;
	std::string data;
	// TEXT leaves the encoding to the owner, so the type set here names UTF-8 for both.
	if (target == fUtf8 || target == fText) {
		type = fUtf8;
		data = fOwnedText;
	} else if (target == XA_STRING) {
		type = XA_STRING;
		data = Latin1(fOwnedText);
	} else {
		return false;
	}
	if (data.size() <= fChunkSize) {
		XChangeProperty(fDisplay, requestor, property, type, 8, PropModeReplace,
			reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
		return true;
	}
	// Too large for one request: announce the size, then send chunks as the requestor deletes
	// the property.
	auto transfer = std::make_unique<Transfer>();
	transfer->requestor = requestor;
	transfer->property = property;
	transfer->type = type;
	transfer->data = std::move(data);
	// Selected before the size is announced, so the first deletion cannot be missed.
	// StructureNotifyMask brings the DestroyNotify that ends a transfer whose window is gone.
	XSelectInput(fDisplay, requestor, PropertyChangeMask | StructureNotifyMask);
	// Xlib reads format 32 data as an array of long, whatever the size of long.
	const long size = static_cast<long>(transfer->data.size());
	XChangeProperty(fDisplay, requestor, property, fIncr, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(&size), 1);
	fTransfers[requestor] = std::move(transfer);
	return true;
}

void X11Clipboard::_SendChunk(Transfer& transfer)
{
	// With chunks of 65536, a text of 150000 bytes goes out as 65536, 65536, 18928 and finally 0
	// bytes.
	const size_t length = std::min(fChunkSize, transfer.data.size() - transfer.sent);
	XChangeProperty(fDisplay, transfer.requestor, transfer.property, transfer.type, 8,
		PropModeReplace,
		reinterpret_cast<const unsigned char*>(transfer.data.data() + transfer.sent),
		static_cast<int>(length));
	transfer.sent += length;
	// The empty chunk after the last one ends the transfer.
	transfer.finished = length == 0;
}

} // namespace saffron::display

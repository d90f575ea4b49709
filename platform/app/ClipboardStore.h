// Where a clipboard's content lives: in the process, or in the display's system clipboard.
#pragma once

#include <Message.h>
#include <SupportDefs.h>

namespace saffron {

// A display that has a clipboard of its own (the X11 CLIPBOARD selection) serves the "system"
// clipboard through one of these. Called from any thread.
class ClipboardStore {
public:
	virtual ~ClipboardStore();
	// Makes `data` the content ("text/plain" is what other programs see).
	virtual status_t Write(const BMessage& data) = 0;
	// The content now, which another program may have changed.
	virtual status_t Read(BMessage* data) = 0;
	// How many times the content changed, as far as the store knows.
	virtual uint32 Count() = 0;
};

// The interface kit tells where the system clipboard lives: `provider` gives the display's
// store, or null to keep it in the process. Asked once, at the first use of "system".
void SetSystemClipboardProvider(ClipboardStore* (*provider)());

// Sends B_CLIPBOARD_CHANGED to the watchers of `name`; a store calls it when another program
// changed the content.
void NotifyClipboardWatchers(const char* name);

} // namespace saffron

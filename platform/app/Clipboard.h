// A clipboard: a message of typed data under a name, shared by every BClipboard of that name.
#pragma once

#include <memory>

#include <Locker.h>
#include <Message.h>
#include <Messenger.h>
#include <String.h>
#include <SupportDefs.h>

// A BClipboard keeps a local copy of the clipboard's data. Lock() takes the clipboard's lock and
// brings the local copy up to date; Data() is that copy, to read or, after Clear(), to fill;
// Commit() makes it the clipboard's content and tells the watchers (B_CLIPBOARD_CHANGED with
// "be:clipboard", the name), Revert() gives up local changes. Text is a "text/plain" field of
// B_MIME_TYPE holding UTF-8 without a terminating NUL. The clipboard named "system"
// (be_clipboard) is the display's: on X11 the CLIPBOARD selection, shared with every X program;
// on the headless display, and for other names, it lives in the process.
class _EXPORT BClipboard {
public:
	// `transient` is accepted for compatibility: no clipboard outlives the process here, except
	// the X11 selection while this process owns it.
	explicit BClipboard(const char* name, bool transient = false);
	virtual ~BClipboard();

	BClipboard(const BClipboard&) = delete;
	BClipboard& operator=(const BClipboard&) = delete;

	const char* Name() const;

	// How many times the clipboard has changed: as this object last saw it, and now.
	uint32 LocalCount() const;
	uint32 SystemCount() const;
	// B_CLIPBOARD_CHANGED goes to `target` after every change of the clipboard until
	// StopWatching; B_BAD_VALUE for a target that is not valid.
	status_t StartWatching(BMessenger target);
	status_t StopWatching(BMessenger target);

	// Recursive, per thread, like a looper's lock.
	bool Lock();
	void Unlock();
	bool IsLocked() const;

	// These need the lock: B_NOT_ALLOWED without it.
	status_t Clear();
	status_t Commit();
	// With `failIfChanged`, B_ERROR (and nothing written) when the clipboard changed since
	// this object last brought its copy up to date.
	status_t Commit(bool failIfChanged);
	status_t Revert();

	// The application that last committed, as far as known: a messenger of this process's
	// application when it was this process, else not valid.
	BMessenger DataSource() const;
	// The local copy; null without the lock.
	BMessage* Data() const;

private:
	void _Fetch();

	BString fName;
	std::unique_ptr<BMessage> fData;
	mutable BLocker fLock;
	uint32 fCount;
	BMessenger fDataSource;
};

// The system clipboard, made with the process.
extern _EXPORT BClipboard* be_clipboard;

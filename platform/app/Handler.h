// A handler: an object that receives messages in a looper's thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <SupportDefs.h>

class BList;
class BLooper;
class BMessage;
class BMessageFilter;
class BMessenger;

class _EXPORT BHandler {
public:
	explicit BHandler(const char* name = nullptr);
	// A handler that still belongs to a looper leaves it; that needs the looper's lock.
	virtual ~BHandler();

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	// Null when the handler has no name.
	const char* Name() const;
	void SetName(const char* name);

	// The looper the handler belongs to, or null.
	BLooper* Looper() const { return fLooper.load(); }

	// Called in the looper's thread, with its lock held, for each message meant for this handler.
	// The default hands the message to the next handler, if there is one.
	virtual void MessageReceived(BMessage* message);

	// The next handler receives what this one passes on; a handler added to a looper gets the
	// looper as its next handler. Setting it needs the looper's lock, and `handler` must belong
	// to the same looper (or be null).
	BHandler* NextHandler() const { return fNextHandler; }
	void SetNextHandler(BHandler* handler);

	// Locks the handler's looper; false when the handler has none, the looper is gone, or the
	// handler left it while the lock was being taken.
	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

	// Filters (HandlerFilters.cpp), run before the messages meant for this handler are
	// dispatched; the handler owns them and deletes them with itself. These need the looper's
	// lock.
	virtual void AddFilter(BMessageFilter* filter);
	virtual bool RemoveFilter(BMessageFilter* filter);
	// Deletes the filters there were and takes `filters` and the filters in it.
	virtual void SetFilterList(BList* filters);
	BList* FilterList();

private:
	friend class BLooper;
	friend class BMessenger;

	// Messages name their handler by this token, never reused, so a handler deleted while
	// messages for it wait is simply not found.
	const int32 fToken;
	std::optional<std::string> fName;
	std::atomic<BLooper*> fLooper;
	BHandler* fNextHandler;
	std::unique_ptr<BList> fFilters;
};

// A handler: an object that receives messages in a looper's thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <Archivable.h>
#include <Message.h>
#include <SupportDefs.h>

class BList;
class BLooper;
class BMessageFilter;
class BMessenger;

namespace saffron {
class ObserverList;
} // namespace saffron

// Observing: the notice an observer receives is a B_OBSERVER_NOTICE_CHANGE message carrying the
// code of the change (int32) under B_OBSERVE_WHAT_CHANGE and, when the subject sent a message
// with it, that message's own what code (int32) under B_OBSERVE_ORIGINAL_WHAT.
#define B_OBSERVE_WHAT_CHANGE "be:observe_change_what"
#define B_OBSERVE_ORIGINAL_WHAT "be:observe_orig_what"
// Watches every change of a subject.
const uint32 B_OBSERVER_OBSERVE_ALL = 0xffffffff;

class _EXPORT BHandler : public BArchivable {
public:
	explicit BHandler(const char* name = nullptr);
	// Archiving: the name is the field "_name" (string).
	explicit BHandler(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;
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

	// Observers (HandlerObservers.cpp). A handler is the subject of any number of observers, each
	// watching some change codes or all of them (B_OBSERVER_OBSERVE_ALL); SendNotices() posts the
	// notice to every observer of the code, in the observer's own looper. These may be called
	// from any thread. An observer that is gone (deleted, or its looper quit) is dropped.
	//
	// With a messenger, this handler starts or stops watching `target`: the request is posted to
	// the target, which takes it when its looper handles it (notices it sends before that do not
	// reach this handler), and the calls give the posting's result; B_BAD_HANDLER when this
	// handler belongs to no looper, so nothing could reach it.
	status_t StartWatching(BMessenger target, uint32 what);
	status_t StartWatchingAll(BMessenger target);
	status_t StopWatching(BMessenger target, uint32 what);
	status_t StopWatchingAll(BMessenger target);
	// With a handler, `observer` starts or stops watching this handler, at once. B_BAD_VALUE
	// without an observer, and from StopWatching when it did not watch `what`; B_BAD_HANDLER for
	// an observer that belongs to no looper. An observer keeps receiving in the looper it
	// belonged to when it started. Stopping one code leaves a watch of all codes in place;
	// StopWatchingAll (or StopWatching with B_OBSERVER_OBSERVE_ALL) ends every watch.
	status_t StartWatching(BHandler* observer, uint32 what);
	status_t StartWatchingAll(BHandler* observer);
	status_t StopWatching(BHandler* observer, uint32 what);
	status_t StopWatchingAll(BHandler* observer);
	// Posts a copy of `notice` (or an empty message) as B_OBSERVER_NOTICE_CHANGE to every
	// observer of `what`, with this handler as the address for replies.
	virtual void SendNotices(uint32 what, const BMessage* notice = nullptr);
	// True while an observer that still exists watches this handler.
	bool IsWatched() const;

	// Scripting (HandlerScripting.cpp). When a looper takes a message with specifiers, it asks
	// the target for the handler the current specifier names, and that handler for the next,
	// until one answers for itself. An override handles its own properties: it returns itself
	// for a property it answers in MessageReceived; pops the specifier and returns the handler
	// (of this looper) it names; or, for a handler in another looper, pops it, sends the message
	// there and returns null. Anything else it passes to its base class. This default takes the
	// handler's own properties (Suites, Messenger, InternalName, all B_GET_PROPERTY) and answers
	// any other with B_MESSAGE_NOT_UNDERSTOOD ("error" B_BAD_SCRIPT_SYNTAX), returning null.
	// MessageReceived answers B_GET_SUPPORTED_SUITES and the properties above, and a scripted
	// message that reaches it unanswered is refused rather than passed to the next handler.
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	// Adds the handler's suites to "suites" (strings) and their property tables, flattened, to
	// "messages" (B_PROPERTY_INFO_TYPE); an override adds its own, then calls its base class.
	virtual status_t GetSupportedSuites(BMessage* data);

private:
	friend class BLooper;
	friend class BMessenger;

	// Made on first use, by any thread; deleted with the handler.
	saffron::ObserverList* _Observers();
	// Takes a start or stop request of the messenger forms above; false for any other message.
	bool _TakeObserverRequest(const BMessage& message);

	// Messages name their handler by this token, never reused, so a handler deleted while
	// messages for it wait is simply not found.
	const int32 fToken;
	std::optional<std::string> fName;
	std::atomic<BLooper*> fLooper;
	BHandler* fNextHandler;
	std::unique_ptr<BList> fFilters;
	std::atomic<saffron::ObserverList*> fObservers;
};

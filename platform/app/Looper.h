// A looper: a handler with its own message queue, lock and, once running, thread.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include <Handler.h>
#include <List.h>
#include <OS.h>
#include <SupportDefs.h>

class BMessageFilter;

namespace saffron {
class LooperPort;
} // namespace saffron

// The port capacity loopers are made with, kept for compatibility (see BLooper's constructor).
#define B_LOOPER_PORT_DEFAULT_CAPACITY 200

// A looper owns a queue of messages and, once Run() is called, a thread that takes them one at a
// time and, with the looper's lock held, dispatches each to its handler. The lock is recursive and
// owned by one thread; a new looper is locked by the thread that makes it, and Run() gives that
// lock back, so a looper can be set up before it runs without further locking.
//
// Hooks (DispatchMessage, MessageReceived, QuitRequested, the protected hooks below) run in the
// looper's thread with its lock held.
class _EXPORT BLooper : public BHandler {
public:
	// `priority` and `portCapacity` are accepted for compatibility: threads run at the process's
	// priority on Linux, and the queue has no fixed capacity, so posting never fails for want of
	// room.
	explicit BLooper(const char* name = nullptr, int32 priority = B_NORMAL_PRIORITY,
		int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
	// Loopers are ended with Quit(); deleting one directly is for loopers that never ran.
	~BLooper() override;

	// Queues a copy of `message`; the caller keeps `message`. Without `handler` the message goes
	// to the preferred handler, else to the looper itself; the handler is looked up when the
	// message is dispatched, and a handler that left the looper (or was deleted) in between
	// gets nothing. Messages posted before Run() wait for it. B_OK; B_BAD_VALUE without a
	// message; B_MISMATCHED_VALUES for a handler of another looper; B_BAD_PORT_ID once the looper
	// has begun to quit.
	// A reply to the message goes to `replyTo`, or without one to the application.
	status_t PostMessage(uint32 what);
	status_t PostMessage(uint32 what, BHandler* handler, BHandler* replyTo = nullptr);
	status_t PostMessage(
		BMessage* message, BHandler* handler = nullptr, BHandler* replyTo = nullptr);

	// Hands `message` to `handler`: B_QUIT_REQUESTED, whatever its handler, calls QuitRequested()
	// and, when that agrees, Quit(), answering a waiting sender first with a B_REPLY whose bool
	// "result" says whether it agreed; anything else goes to handler->MessageReceived(). The
	// looper keeps the message.
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// The message being dispatched; null between messages.
	BMessage* CurrentMessage() const { return fCurrentMessage.get(); }
	// Takes the current message away from the looper: the caller owns it, and CurrentMessage()
	// is null for the rest of the dispatch.
	BMessage* DetachCurrentMessage();

	// Handlers, each in one looper at a time; the looper itself is the first. These need the lock.
	// The looper does not own its handlers.
	void AddHandler(BHandler* handler);
	// False when `handler` is the looper itself or not one of its handlers. Handlers whose next
	// handler was `handler` continue with `handler`'s next one.
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	// Null outside 0 .. CountHandlers() - 1.
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;

	// Where messages posted without a handler go; null means the looper itself. Setting a
	// handler that is not one of the looper's sets null. Setting it needs the lock.
	BHandler* PreferredHandler() const { return fPreferredHandler; }
	void SetPreferredHandler(BHandler* handler);

	// Starts the looper's thread and returns its id; the caller's lock from construction is given
	// back. Calling it twice is a programming error.
	virtual thread_id Run();
	// Ends the looper and deletes it; the caller must hold the lock, which goes with the looper
	// (do not Unlock afterwards). From the looper's own thread, the loop ends and the looper is
	// deleted in that thread once the current dispatch is over. From another thread, the loop is
	// stopped, its thread joined, and the looper deleted in the calling thread before Quit
	// returns; a looper that never ran is deleted at once. Destructors thus never run beside the
	// loop, and always with the lock held. Messages still queued are dropped.
	virtual void Quit();
	// Asked on B_QUIT_REQUESTED; true lets the looper quit.
	virtual bool QuitRequested();

	// False when the looper quits before the lock could be taken. A looper already deleted is
	// recognised by its address and gives false too (until the address is reused).
	bool Lock();
	// Before the lock is given back by the outermost Unlock() of a thread other than the
	// looper's own, _WillUnlockFromOutside() runs. Only the owner may unlock.
	void Unlock();
	// B_OK, B_TIMED_OUT, or B_BAD_VALUE when the looper is gone.
	status_t LockWithTimeout(bigtime_t timeout);
	// True when the calling thread holds the lock.
	bool IsLocked() const;
	// The thread holding the lock, or -1.
	thread_id LockingThread() const;
	// The owner's nesting depth.
	int32 CountLocks() const;
	// Threads holding or waiting for the lock.
	int32 CountLockRequests() const;

	// Common filters (HandlerFilters.cpp), run before every message the looper dispatches, before
	// the handler's own; the looper owns them. These need the lock.
	virtual void AddCommonFilter(BMessageFilter* filter);
	virtual bool RemoveCommonFilter(BMessageFilter* filter);
	virtual void SetCommonFilterList(BList* filters);
	BList* CommonFilterList() const;

	// The looper's thread; -1 before Run().
	thread_id Thread() const;
	// The looper whose loop runs (or, for an application after Run(), ran) in `thread`, or null.
	static BLooper* LooperForThread(thread_id thread);

protected:
	// Called in the looper's thread after each dispatched message, with the lock still held and
	// CurrentMessage() still set (unless detached); also after a dispatch that called Quit().
	// A window flushes what it drew here. The default does nothing.
	virtual void _DidDispatchMessage();
	// Called on the outermost Unlock() by a thread other than the looper's own (any thread,
	// while the looper has not run), with the lock still held, just before it is given back.
	// A window flushes what another thread drew here. The default does nothing.
	virtual void _WillUnlockFromOutside();

private:
	friend class BApplication;
	friend class BAlert;
	friend class BPopUpMenu;

	// A modal loop: dispatches this looper's messages in the calling thread (its own, holding the
	// lock, in the middle of a dispatch) until a message with `what` for the looper itself
	// arrives, which is dropped; false when the looper is asked to end (or quits itself) first.
	// Between messages the lock is free for other threads, as in the loop; the outer dispatch's
	// lock and current message are back on return, and the looper counts as idle while it waits.
	// If another thread closes the looper meanwhile, the lock cannot be taken back.
	bool _DispatchUntil(uint32 what);

	BHandler* _HandlerForToken(int32 token);
	// Runs the loop in the calling thread until it is stopped or the looper deletes itself.
	void _Loop();
	void _Dispatch(std::unique_ptr<BMessage> message, int32 handlerToken);
	void _DeleteFromOwnThread();

	const std::shared_ptr<saffron::LooperPort> fPort;
	int64 fId;
	std::vector<BHandler*> fHandlers;
	BHandler* fPreferredHandler;
	std::unique_ptr<BMessage> fCurrentMessage;
	std::thread fThread;
	bool fRunCalled;
	bool fDeleteWhenDone;
	std::unique_ptr<BList> fCommonFilters;
};

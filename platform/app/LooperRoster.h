// The process-wide roster of live loopers and handlers, and the wait for the kit to go idle.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <Messenger.h>
#include <OS.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;

namespace saffron {

class LooperPort;

// Every looper registers here under an id that is never reused, and every handler under a token
// that is never reused; messengers name their targets by these, so a messenger never touches a
// deleted looper or handler. The roster also counts the kit's pending work for WaitIdle().
//
// Pending work is one unit per message queued at a running looper, one per message being
// dispatched (until the dispatch, the looper's post-dispatch hook and, for a looper that quits
// itself, its deletion are over) and whatever BeginWork() added. Messages waiting at a looper
// that does not run (not yet, or any more) are not pending: nobody would handle them.
//
// A subclass whose work does not pass through its queue (a timer about to post, a drawing on its
// way to the display) takes part by calling BeginWork() when the work starts and EndWork() once
// it is over, after posting whatever follows from it; WaitIdle() then waits for it as well. A
// window's updates are queue messages and need nothing more.
class LooperRoster {
public:
	// The one roster; it is never destroyed, so threads still ending at exit may use it.
	static LooperRoster& Default();

	LooperRoster(const LooperRoster&) = delete;
	LooperRoster& operator=(const LooperRoster&) = delete;

	// Registers `looper`, whose own handler token is `token`, with its port; returns its id
	// (never 0).
	int64 AddLooper(BLooper* looper, int32 token, std::shared_ptr<LooperPort> port);
	// Forgets the looper; called at the end of its destruction.
	void RemoveLooper(int64 id);
	// The port of a live looper whose port is open, or null.
	std::shared_ptr<LooperPort> PortFor(int64 id) const;
	// The port of `looper` while the looper exists, closed or not (a deleting looper's own
	// destructor may still lock it), or null.
	std::shared_ptr<LooperPort> PortFor(const BLooper* looper) const;
	// The id of a live looper whose port is open, or 0.
	int64 IdOf(const BLooper* looper) const;
	// The looper behind `id` while its port is open, or null.
	BLooper* LooperFor(int64 id) const;
	// A messenger targeting the looper behind `id` itself (not its preferred handler) while its
	// port is open, else an invalid one; made without touching the looper.
	BMessenger MessengerFor(int64 id) const;
	// The open looper whose loop runs (or ran) in `thread`, or null.
	BLooper* LooperForThread(thread_id thread) const;
	int32 CountLoopers() const;
	// The ids of the live loopers whose ports are open, in the order they were made.
	std::vector<int64> LooperIds() const;

	// Quits every looper except `except` (locking it through its port, then calling its Quit())
	// and waits until those that quit are deleted, including loopers that were already deleting
	// themselves in their own threads.
	void QuitAll(const BLooper* except);

	// Registers `handler`; returns its token (never 0).
	int32 AddHandler(BHandler* handler);
	void RemoveHandler(int32 token);
	// The live handler with `token`, or null.
	BHandler* HandlerFor(int32 token) const;
	// The live handler with `token` if it belongs to `looper`, or null. Checked under the roster's
	// lock, which a handler's destructor takes to leave, so a handler being deleted is not read.
	BHandler* HandlerFor(int32 token, const BLooper* looper) const;

	// Blocks until there is no pending work: every running looper's queue is empty and no looper
	// is dispatching. A negative timeout or B_INFINITE_TIMEOUT waits for ever. B_OK;
	// B_TIMED_OUT; B_WOULD_BLOCK when called from a running looper's thread, whose own dispatch
	// would never end while it waits. Loopers the caller holds locked are unlocked while it waits
	// and locked again (as deep as before) before it returns, unless they are gone by then.
	status_t WaitIdle(bigtime_t timeout = B_INFINITE_TIMEOUT);
	void BeginWork(int64 count = 1);
	void EndWork(int64 count = 1);
	int64 PendingWork() const { return fPendingWork.load(); }

private:
	struct LooperEntry {
		BLooper* looper;
		int32 token;
		std::shared_ptr<LooperPort> port;
	};

	LooperRoster();
	~LooperRoster() = delete;

	const LooperEntry* _Find(const BLooper* looper) const;

	// Shared for lookups, which every send makes.
	mutable std::shared_mutex fMutex;
	std::condition_variable_any fLooperRemoved;
	std::unordered_map<int64, LooperEntry> fLoopers;
	std::unordered_map<const BLooper*, int64> fLooperIds;
	std::unordered_map<int32, BHandler*> fHandlers;
	int64 fNextLooperId;
	int32 fNextHandlerToken;

	std::atomic<int64> fPendingWork;
	std::mutex fIdleMutex;
	std::condition_variable fIdle;
};

} // namespace saffron

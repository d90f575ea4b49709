// Helpers for the app kit's tests: recording what handlers receive, awaiting events and deletions.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include <Handler.h>
#include <Looper.h>
#include <LooperRoster.h>
#include <Message.h>
#include <OS.h>

namespace looper_testing {

// A bound for waits that should end at once; reaching it fails the test instead of hanging it.
constexpr bigtime_t kPatience = 60 * 1000000LL;

inline void WaitIdle()
{
	ASSERT_EQ(saffron::LooperRoster::Default().WaitIdle(kPatience), B_OK);
}

// A flag that one thread raises and another waits for.
class Event {
public:
	void Set()
	{
		std::scoped_lock guard(fMutex);
		fSet = true;
		fChanged.notify_all();
	}

	bool IsSet() const
	{
		std::scoped_lock guard(fMutex);
		return fSet;
	}

	// False when the patience ran out.
	[[nodiscard]] bool Wait()
	{
		std::unique_lock guard(fMutex);
		return fChanged.wait_for(
			guard, std::chrono::microseconds(kPatience), [this] { return fSet; });
	}

private:
	mutable std::mutex fMutex;
	std::condition_variable fChanged;
	bool fSet = false;
};

// One message as its handler saw it.
struct Received {
	uint32 what;
	// The message's "value", or -1.
	int32 value;
	thread_id thread;
	// The dispatching thread held the looper's lock.
	bool locked;
	// The message was the looper's CurrentMessage().
	bool current;
};

// Records messages as `handler` receives them, from any thread.
class Recorder {
public:
	void Record(BHandler* handler, BMessage* message)
	{
		BLooper* looper = handler->Looper();
		int32 value = -1;
		message->FindInt32("value", &value);
		const Received received{message->what, value, find_thread(nullptr),
			looper != nullptr && looper->IsLocked(),
			looper != nullptr && looper->CurrentMessage() == message};
		std::scoped_lock guard(fMutex);
		fReceived.push_back(received);
		fChanged.notify_all();
	}

	std::vector<Received> Messages() const
	{
		std::scoped_lock guard(fMutex);
		return fReceived;
	}

	std::vector<int32> Values() const
	{
		std::scoped_lock guard(fMutex);
		std::vector<int32> values;
		for (const Received& received : fReceived)
			values.push_back(received.value);
		return values;
	}

	size_t Count() const
	{
		std::scoped_lock guard(fMutex);
		return fReceived.size();
	}

	// False when the patience ran out before `count` messages arrived.
	[[nodiscard]] bool WaitFor(size_t count)
	{
		std::unique_lock guard(fMutex);
		return fChanged.wait_for(guard, std::chrono::microseconds(kPatience),
			[this, count] { return fReceived.size() >= count; });
	}

private:
	mutable std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<Received> fReceived;
};

class RecordingHandler : public BHandler {
public:
	explicit RecordingHandler(const char* name = nullptr) :
		BHandler(name)
	{
	}

	void MessageReceived(BMessage* message) override { recorder.Record(this, message); }

	Recorder recorder;
};

// What a looper's destructor saw.
struct Deletion {
	Event done;
	thread_id thread = -1;
	bool locked = false;
	// Messages the looper had handled itself.
	size_t handled = 0;
};

// A looper that records the messages it handles itself and reports its deletion.
class RecordingLooper : public BLooper {
public:
	explicit RecordingLooper(Deletion* deletion = nullptr) :
		BLooper("recording looper"),
		fDeletion(deletion)
	{
	}

	~RecordingLooper() override
	{
		if (fDeletion == nullptr)
			return;
		fDeletion->thread = find_thread(nullptr);
		fDeletion->locked = IsLocked();
		fDeletion->handled = recorder.Count();
		fDeletion->done.Set();
	}

	void MessageReceived(BMessage* message) override { recorder.Record(this, message); }

	Recorder recorder;

private:
	Deletion* fDeletion;
};

// A message with a "value".
inline BMessage Numbered(uint32 what, int32 value)
{
	BMessage message(what);
	message.AddInt32("value", value);
	return message;
}

// Locks and quits a looper from the calling thread.
inline void QuitLooper(BLooper* looper)
{
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

} // namespace looper_testing

// A looper that keeps the node monitor messages it receives and lets a test wait for one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <Looper.h>
#include <Message.h>
#include <Node.h>
#include <NodeMonitor.h>

namespace saffron::test {

class NodeWatcher : public BLooper {
public:
	// Runs once Run() is called, as every looper.
	NodeWatcher() :
		BLooper("node watcher")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_NODE_MONITOR) {
			BLooper::MessageReceived(message);
			return;
		}
		std::scoped_lock guard(fMutex);
		fMessages.push_back(*message);
		fArrived.notify_all();
	}

	// Waits for the first message not taken yet for which `match` holds (a minute at most,
	// which fails the test) and takes it and those before it: all of them, the match last, or
	// none when it did not come.
	std::vector<BMessage> TakeUntil(const std::function<bool(const BMessage&)>& match)
	{
		std::unique_lock guard(fMutex);
		size_t end = 0;
		const bool arrived = fArrived.wait_for(guard, std::chrono::minutes(1), [&] {
			for (size_t i = fTaken; i < fMessages.size(); i++) {
				if (match(fMessages[i])) {
					end = i + 1;
					return true;
				}
			}
			return false;
		});
		if (!arrived)
			return {};
		std::vector<BMessage> taken(fMessages.begin() + static_cast<long>(fTaken),
			fMessages.begin() + static_cast<long>(end));
		fTaken = end;
		return taken;
	}

	// Takes messages up to the first with `opcode`, into `found`; false when none came.
	bool TakeOpcode(int32 opcode, BMessage* found = nullptr)
	{
		const std::vector<BMessage> taken =
			TakeUntil([&](const BMessage& message) { return Opcode(message) == opcode; });
		if (taken.empty())
			return false;
		if (found != nullptr)
			*found = taken.back();
		return true;
	}

	// Takes messages up to the first that names the entry `name`; the ones before it.
	std::vector<BMessage> TakeUntilName(const char* name, bool* arrived)
	{
		std::vector<BMessage> taken = TakeUntil([&](const BMessage& message) {
			const char* found = nullptr;
			return message.FindString("name", &found) == B_OK && strcmp(found, name) == 0;
		});
		*arrived = !taken.empty();
		if (*arrived)
			taken.pop_back();
		return taken;
	}

	static int32 Opcode(const BMessage& message)
	{
		int32 opcode = 0;
		message.FindInt32("opcode", &opcode);
		return opcode;
	}

private:
	std::mutex fMutex;
	std::condition_variable fArrived;
	std::vector<BMessage> fMessages;
	size_t fTaken = 0;
};

} // namespace saffron::test

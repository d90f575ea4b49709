// The application's windows: the list they join, and asking each of them to quit.
#include <Application.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>

#include <AppDefs.h>
#include <Message.h>

#include "ApplicationPrivate.h"
#include "LooperPort.h"

namespace saffron {

namespace {

// Keeps the windows in one list, guarded by a mutex that each function holds just while it reads
// or changes the list. _QuitWindows works from a copied list of messengers instead, so windows can
// remove themselves while they are being asked. It asks them in order, stops at the first refusal,
// and keeps sQuitting set throughout.
struct WindowEntry {
	BWindow* window;
	BLooper* looper;
	bool active;
};

std::mutex sWindowsMutex;
std::vector<WindowEntry> sWindows;
// Atomic, so IsApplicationQuitting can be called from a window's thread without taking
// sWindowsMutex.
std::atomic<bool> sQuitting{false};

} // namespace

void AddWindow(BWindow* window, BLooper* looper)
{
	std::scoped_lock guard(sWindowsMutex);
	sWindows.push_back({window, looper, false});
}

void RemoveWindow(BWindow* window)
{
	std::scoped_lock guard(sWindowsMutex);
	std::erase_if(sWindows, [&](const WindowEntry& entry) { return entry.window == window; });
}

void SetWindowActive(BWindow* window, bool active)
{
	std::scoped_lock guard(sWindowsMutex);
	for (WindowEntry& entry : sWindows) {
		if (entry.window == window)
			entry.active = active;
	}
}

bool IsAnyWindowActive()
{
	std::scoped_lock guard(sWindowsMutex);
	return std::any_of(
		sWindows.begin(), sWindows.end(), [](const WindowEntry& entry) { return entry.active; });
}

int32 CountWindows()
{
	std::scoped_lock guard(sWindowsMutex);
	return static_cast<int32>(sWindows.size());
}

BWindow* WindowAt(int32 index)
{
	std::scoped_lock guard(sWindowsMutex);
	if (index < 0 || index >= static_cast<int32>(sWindows.size()))
		return nullptr;
	return sWindows[index].window;
}

std::vector<BMessenger> WindowMessengers()
{
	std::scoped_lock guard(sWindowsMutex);
	std::vector<BMessenger> messengers;
	for (const WindowEntry& entry : sWindows)
		messengers.emplace_back(entry.looper, entry.looper);
	return messengers;
}

bool IsApplicationQuitting()
{
	return sQuitting.load();
}

} // namespace saffron

int32 BApplication::CountWindows() const
{
	return saffron::CountWindows();
}

BWindow* BApplication::WindowAt(int32 index) const
{
	return saffron::WindowAt(index);
}

bool BApplication::_QuitWindows()
{
	saffron::sQuitting.store(true);
	// Windows' QuitRequested may lock the application: it is let go while they are asked.
	int32 locks = 0;
	// The lock may be held more than once, so the levels are counted: held twice, it is released
	// twice here and taken twice again at the end.
	while (fPort->IsLockedByCaller()) {
		fPort->Unlock();
		locks++;
	}
	bool all = true;
	for (const BMessenger& messenger : saffron::WindowMessengers()) {
		BLooper* looper = nullptr;
		messenger.Target(&looper);
		if (looper == nullptr)
			continue;
		if (looper->Thread() < 0) {
			// A window that never ran has no thread to ask in: it is asked here, locked.
			if (!messenger.LockTarget())
				continue;
			if (looper->QuitRequested()) {
				// Quit deletes the looper and ends its lock with it, so looper must not be touched
				// or unlocked afterwards.
				looper->Quit();
				continue;
			}
			looper->Unlock();
			all = false;
			break;
		}
		BMessage reply;
		// This waits for the window's answer. A send that fails means there is no window left to
		// refuse, so the next one is asked.
		if (messenger.SendMessage(B_QUIT_REQUESTED, &reply) != B_OK)
			continue;
		bool agreed = false;
		// A reply without "result" may come from a window that went away while being asked: if its
		// messenger is no longer valid it counts as agreeing, otherwise as refusing.
		if (reply.FindBool("result", &agreed) != B_OK)
			agreed = !messenger.IsValid();
		if (!agreed) {
			// Later windows are not asked, but those that already agreed are not brought back.
			all = false;
			break;
		}
	}
	for (; locks > 0; locks--)
		fPort->Lock(B_INFINITE_TIMEOUT);
	saffron::sQuitting.store(false);
	return all;
}

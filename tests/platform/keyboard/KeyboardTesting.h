// What the keyboard tests share: the quit requests the application heard, and a view that
// keeps the key messages it is given.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <Message.h>
#include <View.h>
#include <Window.h>

extern std::atomic<int32> gApplicationQuitRequests;

// A navigable view that keeps a copy of every key message it handles and of the other messages
// that reach it.
class KeyView : public BView {
public:
	KeyView(BRect frame, const char* name, uint32 flags = B_WILL_DRAW | B_NAVIGABLE) :
		BView(frame, name, B_FOLLOW_NONE, flags)
	{
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		keys.push_back(std::string(bytes, numBytes));
		if (const BMessage* message = Window()->CurrentMessage())
			messages.push_back(*message);
	}

	void MessageReceived(BMessage* message) override
	{
		received.push_back(message->what);
		BView::MessageReceived(message);
	}

	void WindowActivated(bool active) override { activations.push_back(active); }

	std::vector<std::string> keys;
	std::vector<BMessage> messages;
	std::vector<uint32> received;
	std::vector<bool> activations;
};

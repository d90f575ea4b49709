// Message filters: hooks that see messages before their handler does and may stop them.
#pragma once

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;
class BMessageFilter;

enum filter_result {
	B_SKIP_MESSAGE,
	B_DISPATCH_MESSAGE,
};

typedef filter_result (*filter_hook)(BMessage* message, BHandler** target, BMessageFilter* filter);

// How the message arrived: dropped by a drag, or sent by a program. Messages dropped by the
// mouse come with drag and drop; until then every message is programmed.
enum message_delivery {
	B_ANY_DELIVERY,
	B_DROPPED_DELIVERY,
	B_PROGRAMMED_DELIVERY,
};

// Where it came from. Every sender is in this process, so no message is remote.
enum message_source {
	B_ANY_SOURCE,
	B_REMOTE_SOURCE,
	B_LOCAL_SOURCE,
};

// A filter applies to the messages that match its delivery, source and (unless it filters any
// command) what code; for those the hook, else Filter(), decides. The hook or Filter() may
// change the target (a handler of the same looper); a null target skips the message. Added to a
// looper (common filters, seen before every message) or to a handler (seen before the messages
// meant for it), the filter belongs to it and is deleted with it.
class _EXPORT BMessageFilter {
public:
	BMessageFilter(uint32 what, filter_hook hook = nullptr);
	BMessageFilter(message_delivery delivery, message_source source, filter_hook hook = nullptr);
	BMessageFilter(
		message_delivery delivery, message_source source, uint32 what, filter_hook hook = nullptr);
	BMessageFilter(const BMessageFilter& other);
	BMessageFilter(const BMessageFilter* other);
	virtual ~BMessageFilter();

	BMessageFilter& operator=(const BMessageFilter& other);

	// Called for matching messages that have no hook. The default dispatches.
	virtual filter_result Filter(BMessage* message, BHandler** target);

	message_delivery MessageDelivery() const { return fDelivery; }
	message_source MessageSource() const { return fSource; }
	uint32 Command() const { return fWhat; }
	bool FiltersAnyCommand() const { return fAnyCommand; }
	// The looper the filter's owner belongs to, or null.
	BLooper* Looper() const;

	// Whether `message` is one this filter looks at.
	bool _Matches(const BMessage* message) const;
	// Runs the hook or Filter() for a matching message.
	filter_result _Run(BMessage* message, BHandler** target);
	void _SetOwner(BHandler* owner) { fOwner = owner; }
	BHandler* _Owner() const { return fOwner; }

private:
	message_delivery fDelivery;
	message_source fSource;
	uint32 fWhat;
	bool fAnyCommand;
	filter_hook fHook;
	BHandler* fOwner;
};

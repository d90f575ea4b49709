// Message filters: what they match and how they decide.
#include "MessageFilter.h"

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

// Decides whether a message concerns a filter and what then happens to it. _Matches compares the
// command, delivery and source, and _Run hands the message to the hook or to Filter(). _Run
// doesn't check for a match itself, so _Matches has to be asked first.
BMessageFilter::BMessageFilter(uint32 what, filter_hook hook) :
	fDelivery(B_ANY_DELIVERY),
	fSource(B_ANY_SOURCE),
	fWhat(what),
	fAnyCommand(false),
	fHook(hook),
	fOwner(nullptr)
{
}

// The 0 in fWhat is never compared, because fAnyCommand makes _Matches skip the command test.
BMessageFilter::BMessageFilter(message_delivery delivery, message_source source, filter_hook hook) :
	fDelivery(delivery),
	fSource(source),
	fWhat(0),
	fAnyCommand(true),
	fHook(hook),
	fOwner(nullptr)
{
}

BMessageFilter::BMessageFilter(
	message_delivery delivery, message_source source, uint32 what, filter_hook hook) :
	fDelivery(delivery),
	fSource(source),
	fWhat(what),
	fAnyCommand(false),
	fHook(hook),
	fOwner(nullptr)
{
}

// The copy starts without an owner, whatever the original belongs to.
BMessageFilter::BMessageFilter(const BMessageFilter& other) :
	fDelivery(other.fDelivery),
	fSource(other.fSource),
	fWhat(other.fWhat),
	fAnyCommand(other.fAnyCommand),
	fHook(other.fHook),
	fOwner(nullptr)
{
}

BMessageFilter::BMessageFilter(const BMessageFilter* other) :
	BMessageFilter(*other)
{
}

BMessageFilter::~BMessageFilter() = default;

// fOwner is left alone, so a filter keeps its own owner when its criteria are replaced.
BMessageFilter& BMessageFilter::operator=(const BMessageFilter& other)
{
	fDelivery = other.fDelivery;
	fSource = other.fSource;
	fWhat = other.fWhat;
	fAnyCommand = other.fAnyCommand;
	fHook = other.fHook;
	return *this;
}

filter_result BMessageFilter::Filter(BMessage*, BHandler**)
{
	return B_DISPATCH_MESSAGE;
}

BLooper* BMessageFilter::Looper() const
{
	return fOwner != nullptr ? fOwner->Looper() : nullptr;
}

bool BMessageFilter::_Matches(const BMessage* message) const
{
	if (!fAnyCommand && message->what != fWhat)
		return false;
	// Nothing arrives dropped or from another process yet.
	if (fDelivery == B_DROPPED_DELIVERY || fSource == B_REMOTE_SOURCE)
		return false;
	// B_PROGRAMMED_DELIVERY and B_LOCAL_SOURCE therefore accept the same messages as the two "any"
	// values.
	return true;
}

filter_result BMessageFilter::_Run(BMessage* message, BHandler** target)
{
	// A hook takes precedence: with one set, an overridden Filter() isn't called from here.
	if (fHook != nullptr)
		return fHook(message, target, this);
	return Filter(message, target);
}

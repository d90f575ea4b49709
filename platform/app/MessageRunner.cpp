// BMessageRunner: a handle on one entry of the shared message timer.
#include "MessageRunner.h"

#include <Message.h>

#include "MessageTimer.h"

using saffron::MessageTimer;

// Checks the arguments and passes each call on to the shared MessageTimer under the id that Add()
// gave this runner.
BMessageRunner::BMessageRunner(
	BMessenger target, const BMessage* message, bigtime_t interval, int32 count) :
	fId(0),
	fInitStatus(B_BAD_VALUE)
{
	// The timer does not check these again, so a bad argument has to stop here; fId then stays 0.
	if (message == nullptr || interval <= 0 || count == 0 || !target.IsValid())
		return;
	fInitStatus = MessageTimer::Default().Add(target, *message, interval, count, &fId);
}

BMessageRunner::~BMessageRunner()
{
	// An entry that has posted its last message still has to be removed, as the timer never erases
	// one itself.
	if (fId != 0)
		MessageTimer::Default().Remove(fId);
}

status_t BMessageRunner::InitCheck() const
{
	return fInitStatus;
}

status_t BMessageRunner::SetInterval(bigtime_t interval)
{
	// A runner that has ended keeps its id, so this test lets it through and the timer answers
	// B_BAD_VALUE.
	if (fId == 0 || interval <= 0)
		return B_BAD_VALUE;
	return MessageTimer::Default().SetInterval(fId, interval);
}

status_t BMessageRunner::SetCount(int32 count)
{
	if (fId == 0 || count == 0)
		return B_BAD_VALUE;
	return MessageTimer::Default().SetCount(fId, count);
}

status_t BMessageRunner::GetInfo(bigtime_t* interval, int32* count) const
{
	if (fId == 0)
		return B_BAD_VALUE;
	return MessageTimer::Default().GetInfo(fId, interval, count);
}

// BOptionControl: the value protocol and the lookups every control of options shares.
#include <OptionControl.h>

#include <cstring>

#include <Message.h>

// Turns an option's message into the control's new value and an invocation, and finds options by
// value or name. It stores no options itself: the lookups walk GetOptionAt() from 0 until it
// returns false, and each choice goes through the virtual SetValue(), where a subclass can update
// what it shows.
BOptionControl::BOptionControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
}

BOptionControl::BOptionControl(
	const char* name, const char* label, BMessage* message, uint32 flags) :
	BControl(name, label, message, flags)
{
}

BOptionControl::~BOptionControl() = default;

void BOptionControl::MessageReceived(BMessage* message)
{
	if (message == nullptr || message->what != B_OPTION_CONTROL_VALUE) {
		BControl::MessageReceived(message);
		return;
	}
	int32 value = 0;
	if (message->FindInt32("be:value", &value) != B_OK)
		return;
	SetValue(value);
	if (Message() == nullptr)
		return;
	// Works on a copy, so the model message stays unchanged. A "be:value" the model already has is
	// removed, since FindInt32() would return that first one instead of the new value.
	BMessage invocation(*Message());
	invocation.RemoveName("be:value");
	invocation.AddInt32("be:value", Value());
	Invoke(&invocation);
}

status_t BOptionControl::AddOption(const char* name, int32 value)
{
	return AddOptionAt(name, value, CountOptions());
}

status_t BOptionControl::SelectOptionFor(int32 value)
{
	int32 optionValue = 0;
	for (int32 i = 0; GetOptionAt(i, nullptr, &optionValue); i++) {
		if (optionValue == value) {
			SetValue(value);
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}

status_t BOptionControl::SelectOptionFor(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const char* optionName = nullptr;
	int32 optionValue = 0;
	for (int32 i = 0; GetOptionAt(i, &optionName, &optionValue); i++) {
		// The comparison is exact and case-sensitive, and the first match wins.
		if (std::strcmp(optionName, name) == 0) {
			SetValue(optionValue);
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}

BMessage* BOptionControl::MakeValueMessage(int32 value)
{
	BMessage* message = new BMessage(B_OPTION_CONTROL_VALUE);
	message->AddInt32("be:value", value);
	return message;
}

// A control that offers a choice among named options, each with an int32 value.
#pragma once

#include <Control.h>

// What an option's item sends its control when the user chooses it; "be:value" (int32) holds
// the option's value.
enum {
	B_OPTION_CONTROL_VALUE = '_BMV',
};

// The control's value is the value of the chosen option. A subclass keeps the options and shows
// them (BOptionPopUp in a pop-up menu); each option's item sends a message made by
// MakeValueMessage to the control, which takes the value and then invokes: the model message
// goes to the target with "when", "source" and "be:value" (the new value) added. Setting the
// value from code (SetValue, SelectOptionFor) does not invoke. An option is chosen through its
// value, so options that share a value are one choice: the first of them is shown as chosen.
class _EXPORT BOptionControl : public BControl {
public:
	// Takes ownership of `message`.
	BOptionControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	// Without a frame, for a layout; takes ownership of `message`.
	BOptionControl(
		const char* name, const char* label, BMessage* message, uint32 flags = B_WILL_DRAW);
	~BOptionControl() override;

	// B_OPTION_CONTROL_VALUE sets the value it carries and invokes; a message without an int32
	// "be:value" is ignored.
	void MessageReceived(BMessage* message) override;

	// Appends an option; what AddOptionAt returns.
	status_t AddOption(const char* name, int32 value);
	// False when there is no option at `index`. The name stays owned by the control and lives
	// as long as the option. Either out-parameter may be null.
	virtual bool GetOptionAt(int32 index, const char** _name, int32* _value) = 0;
	// Deletes the option at `index`; nothing happens past the end.
	virtual void RemoveOptionAt(int32 index) = 0;
	virtual int32 CountOptions() const = 0;
	// Inserts an option before `index` (CountOptions() appends). B_BAD_VALUE for a null name,
	// B_BAD_INDEX for an index outside 0 to CountOptions().
	virtual status_t AddOptionAt(const char* name, int32 value, int32 index) = 0;
	// The index of the chosen option, its name and its value; -1 (and the out-parameters left
	// alone) when none is chosen.
	virtual int32 SelectedOption(const char** name = nullptr, int32* value = nullptr) const = 0;

	// Choose the first option with this value, or this name, as SetValue does; B_OK, or
	// B_BAD_VALUE (nothing changed) when no option matches or `name` is null.
	virtual status_t SelectOptionFor(int32 value);
	virtual status_t SelectOptionFor(const char* name);

protected:
	// A new B_OPTION_CONTROL_VALUE message carrying `value`, owned by the caller: what an
	// option's item sends.
	BMessage* MakeValueMessage(int32 value);
};

// A control of options shown as a menu field: a label and a pop-up menu of the options.
#pragma once

#include <OptionControl.h>

class BMenuField;

// The control holds one child, a BMenuField whose pop-up menu has an item per option, in radio
// mode, labelling the field with the chosen one. The label is the field's label. The first
// option added is chosen when none is, and so is a later one whose value is the control's
// value; removing the chosen option leaves none chosen (the value stays) until the user or
// SetValue chooses again. SetValue with a value no option has leaves none chosen.
class _EXPORT BOptionPopUp : public BOptionControl {
public:
	// The field fills the control's frame and follows its width. `fixed` is accepted as the
	// field's own is: the field's button reaches the control's right edge. Takes ownership of
	// `message`.
	BOptionPopUp(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	BOptionPopUp(BRect frame, const char* name, const char* label, BMessage* message, bool fixed,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	// Without a frame, for a layout: the control's sizes are the field's. Takes ownership of
	// `message`.
	BOptionPopUp(
		const char* name, const char* label, BMessage* message, uint32 flags = B_WILL_DRAW);
	~BOptionPopUp() override;

	// The field that shows the options; the control owns it.
	BMenuField* MenuField();

	bool GetOptionAt(int32 index, const char** _name, int32* _value) override;
	void RemoveOptionAt(int32 index) override;
	int32 CountOptions() const override;
	status_t AddOptionAt(const char* name, int32 value, int32 index) override;
	int32 SelectedOption(const char** name = nullptr, int32* value = nullptr) const override;

	// The options' items send their choice to the control.
	void AllAttached() override;
	void MessageReceived(BMessage* message) override;

	// Also the field's label; the field's divider moves to fit it.
	void SetLabel(const char* text) override;
	// Chooses the first option with this value.
	void SetValue(int32 value) override;
	// Also enables or disables the field, and with it its menu.
	void SetEnabled(bool enabled) override;
	// The field's preferred size: the label, the widest option and the pop-up marker.
	void GetPreferredSize(float* width, float* height) override;
	void ResizeToPreferred() override;

private:
	void _Init(const char* label);
	// Marks the first item whose value is `value`, or none, and labels the field to match.
	void _MarkItemFor(int32 value);

	BMenuField* fMenuField;
};

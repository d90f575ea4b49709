// A view that is also an invoker: a label, a value, an enabled state and a message to send.
#pragma once

#include <Invoker.h>
#include <String.h>
#include <View.h>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1,
};

class _EXPORT BControl : public BView, public BInvoker {
public:
	// Takes ownership of `message`.
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	// Without a frame, for a layout; takes ownership of `message`.
	BControl(const char* name, const char* label, BMessage* message, uint32 flags);
	~BControl() override;

	// With no target set, the control's target becomes its window.
	void AttachedToWindow() override;
	void MessageReceived(BMessage* message) override;
	void MakeFocus(bool focus = true) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MouseDown(BPoint where) override;

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetValue(int32 value);
	int32 Value() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// Sends a copy of `message` (or of Message()) with "when" (int64) and "source" (pointer)
	// added to the target.
	status_t Invoke(BMessage* message = nullptr) override;

private:
	BString fLabel;
	int32 fValue;
	bool fEnabled;
};

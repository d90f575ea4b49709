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

	// Archiving (ControlArchive.cpp): "_label", "_msg" (the model message), "_val" and
	// "_disable" (true when disabled), beside the view's fields.
	explicit BControl(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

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

	// Scripting (ControlScripting.cpp): "Label" (string), "Value" (int32) and "Enabled" (bool),
	// each got and set directly; setting the value does not invoke. Suite "suite/vnd.Be-control".
	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override;
	status_t GetSupportedSuites(BMessage* data) override;

private:
	// Answers a scripted get or set of the properties above; true when it did.
	bool _HandleScripting(BMessage* message);

	BString fLabel;
	int32 fValue;
	bool fEnabled;
};

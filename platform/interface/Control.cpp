// BControl: a view that carries a label, a value and an enabled state, and sends its message.
#include <Control.h>

#include <Message.h>
#include <Window.h>

#include "ControlPrivate.h"

// Holds a control's state and turns changes of it into redraws. Each setter compares first and
// returns when nothing changes; otherwise it stores the new state and invalidates the view.
// Setting a value sends nothing: sending happens in Invoke(), which stamps a copy of the message
// and hands it to BInvoker. Scripting messages are tried before BView sees them.
BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	BInvoker(message, nullptr, nullptr),
	fLabel(label),
	fValue(B_CONTROL_OFF),
	fEnabled(true)
{
}

BControl::BControl(const char* name, const char* label, BMessage* message, uint32 flags) :
	BControl(saffron::kLayoutFrame, name, label, message, B_FOLLOW_NONE, flags | B_SUPPORTS_LAYOUT)
{
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
	// A control takes on the colour of what it stands on.
	SetViewColor(saffron::SurroundingColor(this));
	// Reads back the view colour just set, so it must follow SetViewColor().
	SetLowColor(ViewColor());
	// A target chosen before attachment is kept; the window is only the fallback.
	if (!Messenger().IsValid())
		SetTarget(Window());
	BView::AttachedToWindow();
}

void BControl::MessageReceived(BMessage* message)
{
	if (message != nullptr && _HandleScripting(message))
		return;
	BView::MessageReceived(message);
}

void BControl::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	Invalidate();
}

void BControl::KeyDown(const char* bytes, int32 numBytes)
{
	BView::KeyDown(bytes, numBytes);
}

void BControl::MouseDown(BPoint where)
{
	BView::MouseDown(where);
}

void BControl::SetLabel(const char* label)
{
	if (fLabel == label)
		return;
	fLabel = label;
	Invalidate();
}

const char* BControl::Label() const
{
	return fLabel.String();
}

void BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

int32 BControl::Value() const
{
	return fValue;
}

void BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	Invalidate();
}

bool BControl::IsEnabled() const
{
	return fEnabled;
}

status_t BControl::Invoke(BMessage* message)
{
	const BMessage* model = message != nullptr ? message : Message();
	if (model == nullptr)
		return B_BAD_VALUE;
	// The added fields go into a copy, so the model stays unchanged and can be sent again.
	BMessage copy(*model);
	saffron::AddInvocationFields(&copy, this);
	return BInvoker::Invoke(&copy);
}

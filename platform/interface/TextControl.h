// A labelled one-line text field: a label, and a text view framed beside it.
#pragma once

#include <memory>

#include <Control.h>
#include <TextView.h>

namespace saffron {
class ControlParts;
class TextInput;
} // namespace saffron

// The label stands left of the divider, the framed field right of it. The field (TextView())
// takes part in keyboard navigation in the control's place. The control invokes its message
// when Enter is pressed in the field, and when the field loses the focus after its text was
// changed; every change the user makes sends the modification message, when one is set. Both
// carry "when" and "source". Without a label the divider is 0; with one it starts at half the
// width, as on the original platform.
class _EXPORT BTextControl : public BControl {
public:
	// Takes ownership of `message`.
	BTextControl(BRect frame, const char* name, const char* label, const char* initialText,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for a layout: the divider stands just past the label. Takes ownership of
	// `message`.
	BTextControl(const char* name, const char* label, const char* initialText, BMessage* message,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BTextControl(const char* label, const char* initialText, BMessage* message);
	~BTextControl() override;

	// Archiving (TextControlArchive.cpp): a control's fields, "_text", "_a_label", "_a_text",
	// "_divide" and "_mod_msg".
	explicit BTextControl(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MakeFocus(bool focus = true) override;
	void FrameResized(float newWidth, float newHeight) override;
	void WindowActivated(bool active) override;
	// Room for the label, the frame and a line of the text (60 pixels at least).
	void GetPreferredSize(float* _width, float* _height) override;
	// For layouts: the label and a short field at the least; the field may grow across.
	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	// Also moves the divider right of the label when the label would not fit.
	void ResizeToPreferred() override;
	// Items that place the label and the field in two cells of a layout (a grid's columns):
	// the control's frame then holds both cells and its divider follows the field's cell. The
	// layout they are added to owns them; each is made once, and later calls give it again.
	BLayoutItem* CreateLabelLayoutItem();
	BLayoutItem* CreateTextViewLayoutItem();
	void SetEnabled(bool enabled) override;
	void SetLabel(const char* label) override;

	// Sets the field's text; no modification message is sent for it.
	virtual void SetText(const char* text);
	const char* Text() const;
	BTextView* TextView() const;

	// Takes ownership of `message`; null sends none.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	virtual void SetAlignment(alignment label, alignment text);
	void GetAlignment(alignment* _label, alignment* _text) const;
	// The x of the field's left edge, in the control's coordinates.
	virtual void SetDivider(float position);
	float Divider() const;

private:
	friend class saffron::TextInput;

	// The field's frame for the control's size and divider.
	BRect _FieldFrame() const;
	saffron::ControlParts& _Parts();
	void _LayOutField();
	// From the field: the user changed the text.
	void _TextModified();

	saffron::TextInput* fText;
	std::unique_ptr<saffron::ControlParts> fParts;
	std::unique_ptr<BMessage> fModificationMessage;
	alignment fLabelAlignment;
	float fDivider;
	// SetText is running: no modification message.
	bool fSettingText;
};

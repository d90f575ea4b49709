// What the kit's controls share: their colours and spacing (light grey panels, bevelled edges,
// black text), the fields an invocation adds to the message it sends, and the press of a control
// that acts when the button is released over it.
#pragma once

#include <cmath>

#include <Control.h>
#include <Font.h>
#include <GraphicsDefs.h>
#include <LayoutUtils.h>
#include <Message.h>
#include <OS.h>
#include <View.h>

namespace saffron {

// Where a view made by a frameless constructor starts: no size, at the top left of its parent,
// until a layout (or ResizeTo and MoveTo) gives it its frame.
inline constexpr BRect kLayoutFrame = BRect(0, 0, 0, 0);

// What the view's GetPreferredSize says, as a size for layouts.
inline BSize PreferredSizeOf(BView* view)
{
	float width = 0;
	float height = 0;
	view->GetPreferredSize(&width, &height);
	return BSize(width, height);
}

// The sizes a control gives a layout: what it computes, under the explicit sizes set.
inline BSize ComposedMinSize(BView* view, BSize computed)
{
	return BLayoutUtils::ComposeSize(view->ExplicitMinSize(), computed);
}

inline BSize ComposedMaxSize(BView* view, BSize computed)
{
	return BLayoutUtils::ComposeSize(view->ExplicitMaxSize(), computed);
}

inline BSize ComposedPreferredSize(BView* view, BSize computed)
{
	return BLayoutUtils::ComposeSize(view->ExplicitPreferredSize(), computed);
}

inline constexpr rgb_color kPanelColor = {216, 216, 216, 255};
inline constexpr rgb_color kTextColor = {0, 0, 0, 255};
inline constexpr rgb_color kDisabledTextColor = {152, 152, 152, 255};
inline constexpr rgb_color kBevelLightColor = {255, 255, 255, 255};
inline constexpr rgb_color kBevelSoftLightColor = {240, 240, 240, 255};
inline constexpr rgb_color kBevelShadowColor = {152, 152, 152, 255};
inline constexpr rgb_color kBevelSoftShadowColor = {184, 184, 184, 255};
inline constexpr rgb_color kButtonFaceColor = {224, 224, 224, 255};
inline constexpr rgb_color kButtonPressedFaceColor = {168, 168, 168, 255};
inline constexpr rgb_color kFrameColor = {80, 80, 80, 255};
inline constexpr rgb_color kDisabledFrameColor = {160, 160, 160, 255};
inline constexpr rgb_color kListBackgroundColor = {255, 255, 255, 255};
inline constexpr rgb_color kListSelectedColor = {194, 194, 194, 255};

// What a dragging slider posts itself when the pause before its next look at the pointer is over.
inline constexpr uint32 kSliderPollMessage = '_SLP';

// What a control starts with: the plain font, on the panels' grey.
inline void SetPanelLook(BView* view)
{
	view->SetFont(be_plain_font);
	view->SetViewColor(kPanelColor);
	view->SetLowColor(kPanelColor);
}

// The colour of what `view` stands on, which controls, boxes and string views take on as they
// are attached: their parent's view colour, or the panels' grey at the top of a window.
inline rgb_color SurroundingColor(const BView* view)
{
	return view->Parent() != nullptr ? view->Parent()->ViewColor() : kPanelColor;
}

// Where a labelled field's divider starts: just past its label drawn in `view`'s font, or at
// the left edge without a label.
inline float LabelDivider(const BView* view, const char* label)
{
	return label != nullptr && label[0] != '\0' ? std::ceil(view->StringWidth(label)) + 6 : 0;
}

// Rows of space above and below the text of a list item, each.
inline constexpr float kListItemPadding = 2;
// From a string item's left edge to the start of its text.
inline constexpr float kListItemTextInset = 4;

// The height of `font`, or of the owner's font without one; false with neither.
inline bool ItemFontHeight(const BView* owner, const BFont* font, font_height* height)
{
	if (font != nullptr)
		font->GetHeight(height);
	else if (owner != nullptr)
		owner->GetFontHeight(height);
	else
		return false;
	return true;
}

// Marks the copy of a model message that an invoker sends with the time and its sender, in place
// of any such fields the model carried already.
inline void AddInvocationFields(BMessage* message, const void* source)
{
	message->RemoveName("when");
	message->RemoveName("source");
	message->AddInt64("when", system_time());
	message->AddPointer("source", source);
}

// A check box or a radio button looks pressed while the pointer stays over it after a press on
// it, and acts when the button is released there. The control keeps two flags: `tracking`, a
// press is on; `pressed`, it looks pressed. Each step redraws the control when its look changes.

// MouseDown: a press on an enabled control begins.
inline void BeginPress(BControl* control, bool* tracking, bool* pressed)
{
	if (!control->IsEnabled())
		return;
	*tracking = true;
	*pressed = true;
	control->Invalidate();
}

// MouseMoved: the pressed look follows the pointer out of the control and back.
inline void FollowPress(BControl* control, BPoint where, bool tracking, bool* pressed)
{
	if (!tracking)
		return;
	const bool inside = control->Bounds().Contains(where);
	if (inside == *pressed)
		return;
	*pressed = inside;
	control->Invalidate();
}

// MouseUp: the press ends; true when it ends over the enabled control, which then acts.
[[nodiscard]] inline bool EndPress(BControl* control, BPoint where, bool* tracking, bool* pressed)
{
	if (!*tracking)
		return false;
	*tracking = false;
	*pressed = false;
	control->Invalidate();
	return control->IsEnabled() && control->Bounds().Contains(where);
}

// The face inside the mark of a check box or a radio button.
inline rgb_color MarkFaceColor(bool enabled, bool pressed)
{
	if (!enabled)
		return kPanelColor;
	return pressed ? rgb_color{184, 184, 184, 255} : kListBackgroundColor;
}

} // namespace saffron

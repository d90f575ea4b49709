// BOptionPopUp: the options as the items of a menu field's pop-up menu.
#include <OptionPopUp.h>

#include <GroupLayout.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include "ControlPrivate.h"

namespace {

// The value an option's item carries in its message.
bool ItemValue(const BMenuItem* item, int32* value)
{
	// An item put into the menu directly, through MenuField(), may carry no such value; it then
	// does not count as an option in lookups.
	const BMessage* message = item->Message();
	return message != nullptr && message->FindInt32("be:value", value) == B_OK;
}

} // namespace

BOptionPopUp::BOptionPopUp(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BOptionPopUp(frame, name, label, message, true, resizingMode, flags)
{
}

BOptionPopUp::BOptionPopUp(BRect frame, const char* name, const char* label, BMessage* message,
	bool fixed, uint32 resizingMode, uint32 flags) :
	BOptionControl(frame, name, label, message, resizingMode, flags)
{
	// The field becomes a child, so it is deleted along with this view. It follows the control's
	// width but keeps its own height.
	fMenuField = new BMenuField(
		Bounds(), "_menu", label, new BPopUpMenu(""), fixed, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	AddChild(fMenuField);
}

BOptionPopUp::BOptionPopUp(const char* name, const char* label, BMessage* message, uint32 flags) :
	BOptionControl(name, label, message, flags)
{
	fMenuField = new BMenuField("_menu", label, new BPopUpMenu(""));
	BGroupLayout* layout = new BGroupLayout(B_HORIZONTAL, 0);
	layout->SetInsets(0);
	// In a taller cell the control keeps the field's height, in the middle, as the field alone
	// would; across, it fills the cell as the field does.
	layout->SetExplicitAlignment(BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_VERTICAL_CENTER));
	SetLayout(layout);
	AddChild(fMenuField);
}

BOptionPopUp::~BOptionPopUp() = default;

BMenuField* BOptionPopUp::MenuField()
{
	return fMenuField;
}

bool BOptionPopUp::GetOptionAt(int32 index, const char** _name, int32* _value)
{
	// ItemAt() gives null for an index out of range, which ends the lookup loops in
	// BOptionControl.
	BMenuItem* item = fMenuField->Menu()->ItemAt(index);
	int32 value = 0;
	if (item == nullptr || !ItemValue(item, &value))
		return false;
	if (_name != nullptr)
		*_name = item->Label();
	if (_value != nullptr)
		*_value = value;
	return true;
}

void BOptionPopUp::RemoveOptionAt(int32 index)
{
	BMenuItem* item = fMenuField->Menu()->RemoveItem(index);
	if (item == nullptr)
		return;
	// Read before the item is deleted. If another option shares the value, it takes over the mark;
	// otherwise none is chosen, though Value() stays as it was.
	const bool wasChosen = item->IsMarked();
	delete item;
	if (wasChosen)
		_MarkItemFor(Value());
	fMenuField->InvalidateLayout();
}

int32 BOptionPopUp::CountOptions() const
{
	return fMenuField->Menu()->CountItems();
}

status_t BOptionPopUp::AddOptionAt(const char* name, int32 value, int32 index)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	BMenu* menu = fMenuField->Menu();
	if (index < 0 || index > menu->CountItems())
		return B_BAD_INDEX;
	// The item owns its message, so deleting the item frees both.
	BMenuItem* item = new BMenuItem(name, MakeValueMessage(value));
	if (!menu->AddItem(item, index)) {
		delete item;
		return B_NO_MEMORY;
	}
	// An item added before the control is in a window gets its target in AllAttached(); one added
	// later has to be given it here.
	if (Looper() != nullptr)
		item->SetTarget(this);
	// While nothing is marked, an option becomes the choice if it has the current value or is the
	// only one. A first option of 7 makes the value 7 even if it was 0; a second option of 9 then
	// changes nothing.
	if (menu->FindMarked() == nullptr && (value == Value() || menu->CountItems() == 1))
		SetValue(value);
	fMenuField->InvalidateLayout();
	return B_OK;
}

int32 BOptionPopUp::SelectedOption(const char** name, int32* value) const
{
	const BMenu* menu = fMenuField->Menu();
	// With nothing marked the index is -1, for which ItemAt() returns null, so the result is -1
	// too.
	const int32 index = menu->FindMarkedIndex();
	BMenuItem* item = menu->ItemAt(index);
	int32 itemValue = 0;
	if (item == nullptr || !ItemValue(item, &itemValue))
		return -1;
	if (name != nullptr)
		*name = item->Label();
	if (value != nullptr)
		*value = itemValue;
	return index;
}

void BOptionPopUp::AllAttached()
{
	// Sends the items' messages to this control, whose MessageReceived() takes the value and
	// invokes.
	fMenuField->Menu()->SetTargetForItems(this);
	BOptionControl::AllAttached();
}

void BOptionPopUp::MessageReceived(BMessage* message)
{
	BOptionControl::MessageReceived(message);
}

void BOptionPopUp::SetLabel(const char* text)
{
	BOptionControl::SetLabel(text);
	fMenuField->SetLabel(text);
	fMenuField->SetDivider(saffron::LabelDivider(fMenuField, text));
	fMenuField->InvalidateLayout();
}

void BOptionPopUp::SetValue(int32 value)
{
	// The value is stored even when no option has it; an option with that value added later is
	// then marked by AddOptionAt(), as long as no other is marked.
	BOptionControl::SetValue(value);
	_MarkItemFor(value);
}

void BOptionPopUp::SetEnabled(bool enabled)
{
	BOptionControl::SetEnabled(enabled);
	// The field is the part that takes the clicks, so it has to be disabled along with the
	// control.
	fMenuField->SetEnabled(enabled);
}

void BOptionPopUp::GetPreferredSize(float* width, float* height)
{
	fMenuField->GetPreferredSize(width, height);
}

void BOptionPopUp::ResizeToPreferred()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
	// The field's resizing mode follows only the width, so its height is set here explicitly.
	fMenuField->MoveTo(0, 0);
	fMenuField->ResizeTo(width, height);
}

void BOptionPopUp::_MarkItemFor(int32 value)
{
	BMenu* menu = fMenuField->Menu();
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		int32 itemValue = 0;
		if (ItemValue(item, &itemValue) && itemValue == value) {
			// A pop-up menu is in radio mode by default, so marking this item unmarks the one
			// chosen before. Stopping at the first match makes it the one shown among options of
			// equal value.
			item->SetMarked(true);
			return;
		}
	}
	// No option has the value: none is chosen, and the field shows no choice.
	if (BMenuItem* marked = menu->FindMarked())
		marked->SetMarked(false);
	// The field's item shows the label of the chosen option, so it is set back to the menu's own
	// name.
	fMenuField->MenuItem()->SetLabel(menu->Name());
}

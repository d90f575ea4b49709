// BMenuItem: a menu's entry, its invocation, and how it draws itself in its menu.
#include <MenuItem.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <Application.h>
#include <Menu.h>
#include <Message.h>
#include <Window.h>

#include "ControlPrivate.h"
#include "MenuPrivate.h"

using namespace saffron;

namespace {

// The symbols a shortcut shows for its modifiers, in the order they are read out.
BString ShortcutText(char shortcut, uint32 modifiers)
{
	BString text;
	if ((modifiers & B_CONTROL_KEY) != 0)
		text << "\xe2\x8c\x83";
	if ((modifiers & B_OPTION_KEY) != 0)
		text << "\xe2\x8c\xa5";
	if ((modifiers & B_SHIFT_KEY) != 0)
		text << "\xe2\x87\xa7";
	if ((modifiers & B_COMMAND_KEY) != 0)
		text << "\xe2\x8c\x98";
	// toupper needs an unsigned value, as a negative char is undefined there. A shortcut 'c' is
	// shown as 'C'.
	text << static_cast<char>(std::toupper(static_cast<unsigned char>(shortcut)));
	return text;
}

} // namespace

// A shortcut always includes the Command key: 's' with B_SHIFT_KEY is stored as Shift and Command.
// Without a shortcut the modifiers are dropped. The item starts with no target, which Invoke
// handles.
BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers) :
	BInvoker(message, nullptr),
	fLabel(label),
	fSubmenu(nullptr),
	fMenu(nullptr),
	fModifiers(shortcut != 0 ? modifiers | B_COMMAND_KEY : 0),
	fShortcut(shortcut),
	fTrigger(0),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
}

// The item takes ownership of the menu and registers itself as the menu's superitem. Its label is
// the menu's name, unless the menu takes its label from the marked item and one is marked already.
BMenuItem::BMenuItem(BMenu* menu, BMessage* message) :
	BInvoker(message, nullptr),
	fLabel(menu != nullptr ? menu->Name() : nullptr),
	fSubmenu(menu),
	fMenu(nullptr),
	fModifiers(0),
	fShortcut(0),
	fTrigger(0),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
	if (menu != nullptr) {
		menu->fSuperitem = this;
		if (menu->IsLabelFromMarked()) {
			if (const BMenuItem* marked = menu->FindMarked())
				fLabel = marked->Label();
		}
	}
}

BMenuItem::~BMenuItem()
{
	// The item leaves its menu first, so that the menu keeps no pointer to a deleted item.
	if (fMenu != nullptr)
		fMenu->RemoveItem(this);
	delete fSubmenu;
}

void BMenuItem::SetLabel(const char* label)
{
	if (fLabel == label)
		return;
	fLabel = label;
	if (fMenu != nullptr) {
		// A new label can change the item's width and with it the places of the others, so the
		// whole menu is laid out and redrawn.
		fMenu->_LayOutItems();
		fMenu->Invalidate();
	}
}

void BMenuItem::SetEnabled(bool enabled)
{
	// The test uses the item's own flag, not IsEnabled(), which also depends on the menu.
	if (fEnabled == enabled)
		return;
	fEnabled = enabled;
	// The submenu follows the item, so its items count as disabled too.
	if (fSubmenu != nullptr)
		fSubmenu->SetEnabled(enabled);
	if (fMenu != nullptr)
		fMenu->_InvalidateItem(this);
}

void BMenuItem::SetMarked(bool marked)
{
	if (fMarked == marked)
		return;
	// Set before the menu is told, so a nested call with the same value returns at the test above.
	fMarked = marked;
	if (fMenu != nullptr) {
		fMenu->_InvalidateItem(this);
		// The menu hears only of marking, not of unmarking.
		if (marked)
			fMenu->_ItemMarked(this);
	}
}

void BMenuItem::SetTrigger(char trigger)
{
	// Kept in lower case because DrawContent compares it with lower-cased letters of the label:
	// 'F' is stored as 'f' and matches the F of "File".
	fTrigger = static_cast<char>(std::tolower(static_cast<unsigned char>(trigger)));
	if (fMenu != nullptr)
		fMenu->_InvalidateItem(this);
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	// Follows the constructor's rule: Command is always added, and a shortcut of 0 clears the
	// modifiers.
	fModifiers = shortcut != 0 ? modifiers | B_COMMAND_KEY : 0;
	if (fMenu != nullptr) {
		fMenu->_LayOutItems();
		fMenu->Invalidate();
	}
}

const char* BMenuItem::Label() const
{
	return fLabel.String();
}

bool BMenuItem::IsEnabled() const
{
	// An item in a disabled menu counts as disabled but keeps its own flag, so enabling the menu
	// brings back the earlier state.
	return fEnabled && (fMenu == nullptr || fMenu->IsEnabled());
}

bool BMenuItem::IsMarked() const
{
	return fMarked;
}

char BMenuItem::Trigger() const
{
	return fTrigger;
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != nullptr)
		*modifiers = fModifiers;
	return fShortcut;
}

BMenu* BMenuItem::Submenu() const
{
	return fSubmenu;
}

BMenu* BMenuItem::Menu() const
{
	return fMenu;
}

BRect BMenuItem::Frame() const
{
	return fFrame;
}

status_t BMenuItem::Invoke(BMessage* message)
{
	if (!IsEnabled())
		return B_NOT_ALLOWED;
	// Marking comes before the message is looked up, so in radio mode an item without a message
	// still becomes the choice, although B_BAD_VALUE is returned.
	if (fMenu != nullptr && fMenu->IsRadioMode())
		SetMarked(true);
	// A message passed in takes the place of the item's own.
	const BMessage* model = message != nullptr ? message : Message();
	if (model == nullptr)
		return B_BAD_VALUE;
	// The fields are added to a copy, so the model stays unchanged for the next invocation.
	BMessage copy(*model);
	AddInvocationFields(&copy, this);
	// An "index" already in the model would be found before the item's own, so it is removed
	// first. An item without a menu reports -1.
	copy.RemoveName("index");
	copy.AddInt32("index", fMenu != nullptr ? fMenu->IndexOf(this) : -1);
	if (Messenger().IsValid())
		return BInvoker::Invoke(&copy);
	// Without a target the window the menu belongs to hears it; a pop-up menu of no window
	// tells the application.
	BWindow* owner = fMenu != nullptr ? fMenu->_OwnerWindow() : nullptr;
	BMessenger target = owner != nullptr ? BMessenger(owner) : be_app_messenger;
	return target.SendMessage(&copy);
}

void BMenuItem::GetContentSize(float* width, float* height)
{
	font_height metrics;
	// An item not yet in a menu is measured with the plain font, so its size may change once it is
	// added.
	if (fMenu != nullptr)
		fMenu->GetFontHeight(&metrics);
	else
		be_plain_font->GetHeight(&metrics);
	if (width != nullptr) {
		*width = fMenu != nullptr ? fMenu->StringWidth(fLabel.String())
								  : be_plain_font->StringWidth(fLabel.String());
	}
	if (height != nullptr)
		*height = std::ceil(metrics.ascent + metrics.descent + metrics.leading);
}

// Uses the colours Draw has set on the menu, so those must be in place before this is called.
void BMenuItem::DrawContent()
{
	if (fMenu == nullptr)
		return;
	font_height metrics;
	fMenu->GetFontHeight(&metrics);
	const BPoint location = ContentLocation();
	// Centres the text in the item's frame: from 20 to 37 with ascent 12 and descent 3 gives (58 -
	// 15) / 2 + 12 = 33.5, rounded down to 33.
	const float baseline = std::floor(
		(fFrame.top + fFrame.bottom + 1 - (metrics.ascent + metrics.descent)) / 2 + metrics.ascent);
	fMenu->DrawString(fLabel.String(), BPoint(location.x, baseline));
	if (fTrigger == 0 || !fMenu->AreTriggersEnabled())
		return;
	// The trigger's first appearance in the label, underlined.
	const char* text = fLabel.String();
	for (int32 i = 0; text[i] != '\0'; i++) {
		if (std::tolower(static_cast<unsigned char>(text[i])) != fTrigger)
			continue;
		// The text before the letter gives the line's start: for 'v' in "Save", i is 2 and the
		// line starts after "Sa". The 1 taken off below keeps the line within the letter, as both
		// end points are drawn.
		const float left = location.x + fMenu->StringWidth(text, i);
		const float right = left + fMenu->StringWidth(text + i, 1) - 1;
		fMenu->StrokeLine(BPoint(left, baseline + 2), BPoint(right, baseline + 2));
		break;
	}
}

void BMenuItem::Draw()
{
	if (fMenu == nullptr)
		return;
	// A disabled item is never drawn as selected, even while it is highlighted.
	const bool selected = fSelected && IsEnabled();
	const rgb_color background = selected ? kMenuSelectedColor : kMenuColor;
	fMenu->SetHighColor(background);
	fMenu->FillRect(fFrame);
	// Text is blended against the low colour, so it has to match the background just filled.
	fMenu->SetLowColor(background);
	fMenu->SetHighColor(IsEnabled() ? kMenuTextColor : kMenuDisabledTextColor);
	if (fMarked)
		_DrawMark(fFrame);
	DrawContent();
	if (fShortcut != 0)
		_DrawShortcut(fFrame);
	// In a row the submenu opens from the title itself, and no arrow is drawn.
	if (fSubmenu != nullptr && fMenu->Layout() != B_ITEMS_IN_ROW)
		_DrawSubmenuArrow(fFrame);
}

// Only records the state and asks for a redraw; the new colours appear when Draw next runs.
void BMenuItem::Highlight(bool highlighted)
{
	fSelected = highlighted;
	if (fMenu != nullptr)
		fMenu->_InvalidateItem(this);
}

bool BMenuItem::IsSelected() const
{
	return fSelected;
}

// Gives the top left of the content, not the baseline, so DrawContent takes only the x from it.
// Outside a row the label starts after the space kept for the tick.
BPoint BMenuItem::ContentLocation() const
{
	if (fMenu != nullptr && fMenu->Layout() == B_ITEMS_IN_ROW)
		return BPoint(fFrame.left + kRowItemPadding, fFrame.top);
	return BPoint(fFrame.left + kColumnMarkWidth, fFrame.top);
}

// Only the link is recorded; the item does not own its menu.
void BMenuItem::_SetMenu(BMenu* menu)
{
	fMenu = menu;
}

void BMenuItem::_DrawShortcut(BRect frame)
{
	font_height metrics;
	fMenu->GetFontHeight(&metrics);
	const BString text = ShortcutText(fShortcut, fModifiers);
	// The text is right-aligned, and an item with a submenu moves it left to keep it clear of the
	// arrow.
	float right = frame.right - kColumnRightMargin;
	if (fSubmenu != nullptr)
		right -= kSubmenuArrowWidth;
	const float baseline = std::floor(
		(frame.top + frame.bottom + 1 - (metrics.ascent + metrics.descent)) / 2 + metrics.ascent);
	fMenu->DrawString(
		text.String(), BPoint(std::floor(right - fMenu->StringWidth(text.String())), baseline));
}

void BMenuItem::_DrawSubmenuArrow(BRect frame)
{
	// A small triangle pointing right, its tip at the middle of the item's height.
	const float middle = std::floor((frame.top + frame.bottom) / 2);
	const float left = frame.right - kColumnRightMargin - 4;
	for (int32 column = 0; column < 5; column++) {
		// The columns shrink from 9 pixels (reach 4) to the single pixel of the tip (reach 0).
		const float reach = 4 - column;
		fMenu->StrokeLine(
			BPoint(left + column, middle - reach), BPoint(left + column, middle + reach));
	}
}

void BMenuItem::_DrawMark(BRect frame)
{
	// A tick in the space left of the label.
	const float middle = std::floor((frame.top + frame.bottom) / 2);
	const float left = frame.left + 5;
	// The tick is drawn twice, the second time one pixel lower, to make it thicker. In a frame
	// starting at 0 it runs from x 5 down to 8 and up to 14.
	for (int32 thickness = 0; thickness < 2; thickness++) {
		fMenu->StrokeLine(
			BPoint(left, middle + thickness - 1), BPoint(left + 3, middle + 2 + thickness));
		fMenu->StrokeLine(
			BPoint(left + 3, middle + 2 + thickness), BPoint(left + 9, middle - 4 + thickness));
	}
}

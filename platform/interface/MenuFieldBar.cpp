// MenuFieldBar: a menu field's button, bevelled, with the choice and a downward marker.
#include "MenuFieldBar.h"

#include <cmath>

#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "MenuPrivate.h"
#include "MenuTracker.h"

namespace saffron {

// Draws a menu field's button and opens the field's menu when it is pressed. The bar does not fit
// itself to its items; its owner sets the size. Draw paints the whole button, with the label of
// item 0 as its text, and changes its look with the selected and enabled states. A press starts
// the tracker on item 0, while events during a run go through BMenuBar's forwarding.
MenuFieldBar::MenuFieldBar(BRect frame) :
	BMenuBar(frame, "_mc_mb_", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, false),
	fShowsMarker(true)
{
	SetItemMargins(2, 2, 2, 2);
}

MenuFieldBar::~MenuFieldBar() = default;

void MenuFieldBar::AttachedToWindow()
{
	// BMenuBar's version is passed over because it would make this button the key menu bar of a
	// window that has none yet.
	BMenu::AttachedToWindow();
}

void MenuFieldBar::Draw(BRect updateRect)
{
	BRect frame = Bounds();
	const BMenuItem* item = ItemAt(0);
	// Item 0 is selected while its menu is in use; the light and shadow colours then change places
	// and the button looks pressed in.
	const bool open = item != nullptr && _SelectedIndex() == 0;
	const bool enabled = IsEnabled();
	SetHighColor(open ? kMenuSelectedColor : kMenuColor);
	FillRect(frame);
	SetHighColor(enabled ? kMenuFrameColor : kMenuShadowColor);
	StrokeRect(frame);
	frame.InsetBy(1, 1);
	SetHighColor(open ? kMenuShadowColor : kMenuLightColor);
	StrokeLine(frame.LeftBottom(), frame.LeftTop());
	StrokeLine(frame.RightTop());
	SetHighColor(open ? kMenuLightColor : kMenuShadowColor);
	StrokeLine(frame.RightBottom());
	StrokeLine(frame.LeftBottom());

	font_height metrics;
	GetFontHeight(&metrics);
	const float baseline =
		std::floor((Bounds().top + Bounds().bottom + 1 - (metrics.ascent + metrics.descent)) / 2 +
			metrics.ascent);
	SetLowColor(open ? kMenuSelectedColor : kMenuColor);
	SetHighColor(enabled ? kMenuTextColor : kMenuDisabledTextColor);
	if (item != nullptr)
		DrawString(item->Label(), BPoint(Bounds().left + kRowItemPadding, baseline));
	if (!fShowsMarker)
		return;
	// A small triangle pointing down, near the right edge.
	const float middle = std::floor((Bounds().top + Bounds().bottom) / 2);
	const float left = Bounds().right - 12;
	// Each row loses a pixel at both ends, giving 7, 5, 3 and 1 pixels. With the right edge at 139
	// the first row runs from 127 to 133 and the last is the single pixel 130.
	for (int32 row = 0; row < 4; row++)
		StrokeLine(BPoint(left + row, middle - 1 + row), BPoint(left + 6 - row, middle - 1 + row));
}

void MenuFieldBar::MouseDown(BPoint where)
{
	// During a run the base class sends the press on to the tracker.
	if (fTracker.IsValid() || CountItems() == 0) {
		BMenuBar::MouseDown(where);
		return;
	}
	if (!IsEnabled())
		return;
	uint32 buttons = 0;
	if (const BMessage* message = Window()->CurrentMessage())
		message->FindInt32("buttons", reinterpret_cast<int32*>(&buttons));
	Window()->MenusBeginning();
	// As in BMenuBar, a press with no button reported held starts sticky.
	MenuTracker::StartBar(this, 0, ConvertToScreen(where), buttons == 0, true, false);
}

void MenuFieldBar::SetShowsMarker(bool shows)
{
	fShowsMarker = shows;
	Invalidate();
}

} // namespace saffron

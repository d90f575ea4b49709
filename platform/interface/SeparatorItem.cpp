// BSeparatorItem: a grooved line across a menu between groups of items.
#include <SeparatorItem.h>

#include <cmath>

#include "MenuPrivate.h"

using namespace saffron;

// Makes a menu row that cannot be chosen and shows a line in place of a label: the size it reports
// sets the row's height, and drawing fills the row before stroking the line.
BSeparatorItem::BSeparatorItem() :
	BMenuItem("", nullptr)
{
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

void BSeparatorItem::SetEnabled(bool enabled)
{
	BMenuItem::SetEnabled(false);
}

void BSeparatorItem::GetContentSize(float* width, float* height)
{
	if (width != nullptr)
		*width = 0;
	if (height != nullptr)
		*height = kSeparatorHeight;
}

void BSeparatorItem::Draw()
{
	BMenu* menu = Menu();
	if (menu == nullptr)
		return;
	const BRect frame = Frame();
	menu->SetHighColor(kMenuColor);
	menu->FillRect(frame);
	// A whole pixel row: a frame from 10 to 17 gives floor(13.5) = 13, and the light line goes on
	// row 14.
	const float middle = std::floor((frame.top + frame.bottom) / 2);
	menu->SetHighColor(kMenuShadowColor);
	menu->StrokeLine(BPoint(frame.left + 4, middle), BPoint(frame.right - 4, middle));
	menu->SetHighColor(kMenuLightColor);
	menu->StrokeLine(BPoint(frame.left + 4, middle + 1), BPoint(frame.right - 4, middle + 1));
}

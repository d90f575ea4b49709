// BMenuBar: a row of menu titles with its bevelled border; presses start menu tracking.
#include <MenuBar.h>

#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "ControlPrivate.h"
#include "MenuPrivate.h"
#include "MenuTracker.h"

using namespace saffron;

// Sizes and draws the bar and turns presses or StartMenuBar calls into a MenuTracker run. fTracker
// decides where input goes: while it is valid, mouse and key events are sent on to it, otherwise a
// press on a title starts a new run. The window's MenusBeginning is called before each start.
// Attaching may make the bar the window's key menu bar, and detaching gives that role up.
BMenuBar::BMenuBar(
	BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit) :
	BMenu(frame, name, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS, layout, resizeToFit),
	fBorder(B_BORDER_FRAME)
{
}

BMenuBar::BMenuBar(const char* name, menu_layout layout, uint32 flags) :
	BMenu(kLayoutFrame, name, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, flags | B_SUPPORTS_LAYOUT, layout,
		true),
	fBorder(B_BORDER_FRAME),
	fMadeWithoutFrame(true)
{
}

BMenuBar::~BMenuBar() = default;

void BMenuBar::AttachedToWindow()
{
	// A frame other than kLayoutFrame means something has already sized the bar, and that size is
	// kept.
	const bool sized = fMadeWithoutFrame && Frame() != kLayoutFrame;
	if (fResizeToFit && Layout() == B_ITEMS_IN_ROW && !sized) {
		float width = 0;
		float height = 0;
		GetPreferredSize(&width, &height);
		const BView* parent = Parent();
		const BRect area = parent != nullptr ? parent->Bounds() : Window()->Bounds();
		// The mask leaves just the horizontal rules, so the default mode, which also follows the
		// top, still matches. In a parent whose bounds end at 399, a bar at x 20 gets width 379
		// and ends at the parent's right edge.
		if ((ResizingMode() & 0x0f0f) == (B_FOLLOW_LEFT_RIGHT & 0x0f0f))
			width = area.right - Frame().left;
		ResizeTo(width, height);
	}
	BWindow* window = Window();
	if (window->KeyMenuBar() == nullptr)
		window->SetKeyMenuBar(this);
	BMenu::AttachedToWindow();
}

void BMenuBar::DetachedFromWindow()
{
	BWindow* window = Window();
	// Only the key menu bar itself clears the role, so detaching a second bar leaves the first
	// one's shortcuts working.
	if (window != nullptr && window->KeyMenuBar() == this)
		window->SetKeyMenuBar(nullptr);
	BMenu::DetachedFromWindow();
}

void BMenuBar::MouseDown(BPoint where)
{
	// This comes before the other checks: while menus are open, even a press outside the titles
	// belongs to the tracker.
	if (fTracker.IsValid()) {
		_Forward(where);
		return;
	}
	const int32 index = _ItemIndexAt(where);
	if (!IsEnabled() || index < 0)
		return;
	// The window's hook runs before the menu opens, so that it can still update the items.
	Window()->MenusBeginning();
	uint32 buttons = 0;
	if (const BMessage* message = Window()->CurrentMessage())
		message->FindInt32("buttons", reinterpret_cast<int32*>(&buttons));
	// With no button reported held, `buttons` is 0 and the menu starts sticky, since no release
	// can be expected to end it.
	MenuTracker::StartBar(this, index, ConvertToScreen(where), buttons == 0, true, false);
}

void BMenuBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fTracker.IsValid())
		_Forward(where);
}

void BMenuBar::MouseUp(BPoint where)
{
	if (fTracker.IsValid())
		_Forward(where);
}

void BMenuBar::KeyDown(const char* bytes, int32 numBytes)
{
	if (!fTracker.IsValid()) {
		BMenu::KeyDown(bytes, numBytes);
		return;
	}
	// The whole key message is sent on, not just `bytes`, so the tracker also gets its other
	// fields.
	if (BMessage* current = Window()->CurrentMessage())
		fTracker.SendMessage(current);
}

void BMenuBar::FrameResized(float newWidth, float newHeight)
{
	_LayOutItems();
	Invalidate();
}

void BMenuBar::SetBorder(menu_bar_border border)
{
	fBorder = border;
	Invalidate();
}

menu_bar_border BMenuBar::Border() const
{
	return fBorder;
}

void BMenuBar::StartMenuBar(int32 index, bool sticky, bool showMenu, BRect* specialRect)
{
	// One run at a time per bar. The item test also rejects an index out of range.
	if (fTracker.IsValid() || !IsEnabled() || ItemAt(index) == nullptr || Window() == nullptr)
		return;
	Window()->MenusBeginning();
	// With no menu open the bar must have the focus itself to receive keys. The old focus is kept
	// as a messenger, which turns invalid if that view is deleted, where a pointer would dangle.
	if (!showMenu) {
		BView* focus = Window()->CurrentFocus();
		fPreviousFocus = focus != nullptr ? BMessenger(focus) : BMessenger();
		MakeFocus(true);
	}
	MenuTracker::StartBar(
		this, index, ConvertToScreen(ItemAt(index)->Frame().LeftTop()), sticky, showMenu, showMenu);
}

void BMenuBar::DrawBackground(BRect frame)
{
	SetHighColor(kMenuColor);
	FillRect(frame);
	BRect bevel = frame;
	// The bevel ends one pixel past the last item: an item ending at 120 gives 121. An empty bar
	// is bevelled over its whole frame.
	if (fBorder == B_BORDER_CONTENTS && CountItems() > 0) {
		bevel.right = ItemAt(CountItems() - 1)->Frame().right + 1;
		bevel.bottom = frame.bottom;
	}
	if (fBorder == B_BORDER_EACH_ITEM) {
		for (int32 i = 0; i < CountItems(); i++) {
			// Each box reaches one pixel above and below its item, so an item from 2 to 16 is
			// boxed from 1 to 17.
			const BRect item = ItemAt(i)->Frame().InsetByCopy(0, -1);
			SetHighColor(kMenuLightColor);
			StrokeLine(item.LeftBottom(), item.LeftTop());
			StrokeLine(item.RightTop());
			SetHighColor(kMenuShadowColor);
			StrokeLine(item.RightBottom());
			StrokeLine(item.LeftBottom());
		}
		return;
	}
	SetHighColor(kMenuLightColor);
	// The one-point StrokeLine calls continue from where the last line ended, so the order of the
	// four calls matters.
	StrokeLine(bevel.LeftBottom(), bevel.LeftTop());
	StrokeLine(bevel.RightTop());
	SetHighColor(kMenuShadowColor);
	StrokeLine(bevel.RightBottom());
	StrokeLine(bevel.LeftBottom());
}

void BMenuBar::_Forward(BPoint where)
{
	const BMessage* current = Window()->CurrentMessage();
	if (current == nullptr)
		return;
	BMessage event(*current);
	// Adding a point to an existing name would append a second value, and readers would still find
	// the old first one.
	event.RemoveName("screen_where");
	event.AddPoint("screen_where", ConvertToScreen(where));
	fTracker.SendMessage(&event);
}

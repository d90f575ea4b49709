// BMenuField: a label left of its divider and a pop-up button right of it.
#include <MenuField.h>

#include <cmath>

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Window.h>

#include "ControlPartItem.h"
#include "ControlPrivate.h"
#include "MenuFieldBar.h"
#include "MenuPrivate.h"
#include "MenuTracker.h"

using namespace saffron;

namespace {

// The button's height for `font`: the text, its padding and the frame.
float BarHeight(const BView* view)
{
	font_height metrics;
	view->GetFontHeight(&metrics);
	// This counts pixels. Callers take off 1, because a view's height is its bottom minus its top.
	return std::ceil(metrics.ascent + metrics.descent + metrics.leading) + kRowItemExtraHeight + 4;
}

} // namespace

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(label, menu);
}

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	bool fixedSize, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	_Init(label, menu);
}

// The menu becomes the submenu of the bar's one item, and that item deletes it. The bar is a child
// view, so it goes with the field. With a null menu the bar stays empty. The divider and the bar
// must both exist before _PlaceBar uses them.
void BMenuField::_Init(const char* label, BMenu* menu)
{
	fLabel = label;
	fMenu = menu;
	fAlignment = B_ALIGN_LEFT;
	fEnabled = true;
	SetPanelLook(this);
	fDivider = LabelDivider(this, label);
	// The frame is provisional; _PlaceBar sets the real one below.
	fBar = new MenuFieldBar(BRect(0, 0, 10, 10));
	if (menu != nullptr)
		fBar->AddItem(menu);
	AddChild(fBar);
	_PlaceBar();
}

// The cast picks the overload with a resizing mode; the other one takes a bool in that place.
BMenuField::BMenuField(const char* name, const char* label, BMenu* menu, uint32 flags) :
	BMenuField(kLayoutFrame, name, label, menu, uint32(B_FOLLOW_NONE), flags | B_SUPPORTS_LAYOUT)
{
}

BMenuField::BMenuField(const char* label, BMenu* menu, uint32 flags) :
	BMenuField(nullptr, label, menu, flags)
{
}

// Defined here because ControlParts is only declared in the header, and the unique_ptr needs the
// full type to delete it. fMenu is not deleted here, as the bar's item owns it.
BMenuField::~BMenuField() = default;

void BMenuField::AttachedToWindow()
{
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
	// The bar's height depends on the view's font, which may have changed since _Init.
	_PlaceBar();
	BView::AttachedToWindow();
}

void BMenuField::Draw(BRect updateRect)
{
	if (fLabel.Length() == 0)
		return;
	font_height metrics;
	GetFontHeight(&metrics);
	const BRect bar = fBar->Frame();
	// Centres the text on the bar. For a bar from 0 to 21, ascent 12 and descent 3, that is (22 -
	// 15) / 2 + 12 = 15.5, rounded down to 15.
	const float baseline = std::floor(
		(bar.top + bar.bottom + 1 - (metrics.ascent + metrics.descent)) / 2 + metrics.ascent);
	const float width = StringWidth(fLabel.String());
	float x = 0;
	// A right-aligned label stops 4 pixels short of the divider: with the divider at 80 and a
	// width of 50 it starts at 26, centred at 15.
	if (fAlignment == B_ALIGN_RIGHT)
		x = fDivider - 4 - width;
	else if (fAlignment == B_ALIGN_CENTER)
		x = (fDivider - width) / 2;
	SetLowColor(ViewColor());
	SetHighColor(fEnabled ? kTextColor : kDisabledTextColor);
	// A label wider than its space would start left of the view, so its text is moved to 0 and its
	// beginning stays visible.
	DrawString(fLabel.String(), BPoint(std::floor(std::max(x, 0.0f)), baseline));
	if (IsFocus()) {
		SetHighColor(0, 0, 229);
		StrokeLine(
			BPoint(std::floor(x), baseline + 2), BPoint(std::floor(x + width), baseline + 2));
	}
}

void BMenuField::MouseDown(BPoint where)
{
	// A press on the label opens the menu as one on the button does.
	if (!fEnabled || fMenu == nullptr || fBar->fTracker.IsValid())
		return;
	Window()->MenusBeginning();
	// The menu starts sticky whatever the buttons, because the field, unlike the bar, does not
	// send later mouse events on to the tracker.
	MenuTracker::StartBar(fBar, 0, ConvertToScreen(where), true, true, false);
}

void BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
	// Other keys, and all keys of a disabled field, go to BView. Without a menu StartMenuBar finds
	// no item and returns.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER || bytes[0] == B_DOWN_ARROW) &&
		fEnabled) {
		fBar->StartMenuBar(0, true, true);
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

void BMenuField::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// Draw underlines the label of a focused field, so a change of focus needs a redraw.
	Invalidate();
}

void BMenuField::FrameResized(float newWidth, float newHeight)
{
	_PlaceBar();
	Invalidate();
}

BSize BMenuField::MinSize()
{
	return ComposedMinSize(this, PreferredSizeOf(this));
}

// The width is open-ended while the height stays at one bar.
BSize BMenuField::MaxSize()
{
	return ComposedMaxSize(this, BSize(B_SIZE_UNLIMITED, PreferredSizeOf(this).height));
}

BSize BMenuField::PreferredSize()
{
	return ComposedPreferredSize(this, PreferredSizeOf(this));
}

void BMenuField::GetPreferredSize(float* width, float* height)
{
	float barWidth = 0;
	fBar->GetPreferredSize(&barWidth, nullptr);
	// Room for the widest choice and the marker.
	float widest = 0;
	if (fMenu != nullptr) {
		for (int32 i = 0; i < fMenu->CountItems(); i++)
			widest = std::max(widest, StringWidth(fMenu->ItemAt(i)->Label()));
	}
	// With the divider at 60 and a widest choice of 71.3, this gives 60 + 72 + 20 = 152 plus the
	// padding on both sides. Either pointer may be null.
	if (width != nullptr)
		*width = fDivider + std::ceil(widest) + 2 * kRowItemPadding + 20;
	if (height != nullptr)
		*height = BarHeight(this) - 1;
}

BLayoutItem* BMenuField::CreateLabelLayoutItem()
{
	return _Parts().Item(ControlPart::kLabel);
}

BLayoutItem* BMenuField::CreateMenuBarLayoutItem()
{
	return _Parts().Item(ControlPart::kField);
}

BMenu* BMenuField::Menu() const
{
	return fMenu;
}

BMenuBar* BMenuField::MenuBar() const
{
	return fBar;
}

BMenuItem* BMenuField::MenuItem() const
{
	// Null if the field was made without a menu, since the bar then has no item.
	return fBar->ItemAt(0);
}

// The divider does not move with the label, so the bar keeps its place when the text gets longer
// or shorter.
void BMenuField::SetLabel(const char* label)
{
	if (fLabel == label)
		return;
	fLabel = label;
	Invalidate();
}

const char* BMenuField::Label() const
{
	return fLabel.String();
}

void BMenuField::SetEnabled(bool enabled)
{
	if (fEnabled == enabled)
		return;
	fEnabled = enabled;
	// The bar checks its own enabled state before it opens a menu, so the two states have to
	// change together.
	fBar->SetEnabled(enabled);
	Invalidate();
}

bool BMenuField::IsEnabled() const
{
	return fEnabled;
}

void BMenuField::SetAlignment(alignment label)
{
	fAlignment = label;
	Invalidate();
}

alignment BMenuField::Alignment() const
{
	return fAlignment;
}

void BMenuField::SetDivider(float divider)
{
	// A negative divider counts as 0, and the bar must then be moved to the new position.
	fDivider = std::max(divider, 0.0f);
	_PlaceBar();
	Invalidate();
}

float BMenuField::Divider() const
{
	return fDivider;
}

void BMenuField::ShowPopUpMarker()
{
	fBar->SetShowsMarker(true);
}

void BMenuField::HidePopUpMarker()
{
	fBar->SetShowsMarker(false);
}

void BMenuField::_PlaceBar()
{
	const BRect bounds = Bounds();
	// The bar is as tall as its font needs but no taller than the field.
	const float height = std::min(BarHeight(this) - 1, bounds.Height());
	fBar->MoveTo(bounds.left + fDivider, bounds.top);
	// In a field from 0 to 199 with the divider at 60 the bar is 139 wide and ends at 199. With
	// the divider at 195 the 10 pixel minimum applies and the bar runs past the field's edge.
	fBar->ResizeTo(std::max(bounds.right - bounds.left - fDivider, 10.0f), height);
}

// The parts are made on first use and then kept, so the label's and the bar's layout items share
// one object. Its callbacks hold `this`, which works because the field owns the object.
ControlParts& BMenuField::_Parts()
{
	if (fParts == nullptr) {
		// The label's cell is as wide as the label, the bar's takes the widest choice; both are
		// one bar tall.
		auto size = [this](ControlPart part) {
			float width = 0;
			float height = 0;
			GetPreferredSize(&width, &height);
			// Taking off the divider makes the cell's width independent of where the divider lies
			// now.
			if (part == ControlPart::kField)
				return BSize(width - fDivider - 1, height);
			const float labelWidth =
				fLabel.Length() > 0 ? std::ceil(StringWidth(fLabel.String())) : 0;
			// A BSize is one less than the pixel count, so an empty label gives -1, which is no
			// pixels at all.
			return BSize(labelWidth - 1, height);
		};
		fParts = std::make_unique<ControlParts>(
			this, size, [this](float divider) { SetDivider(divider); });
	}
	return *fParts;
}

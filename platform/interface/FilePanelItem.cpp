// FilePanelItem: one entry of a file panel's list, with its icon, name and size.
#include "FilePanelPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <Font.h>
#include <View.h>

#include "ControlPrivate.h"

using namespace saffron;

namespace {

constexpr float kIconLeft = 4;
constexpr float kIconSize = 16;
// From the icon's right edge to the name.
constexpr float kIconGap = 5;
// Between the size and the item's right edge.
constexpr float kSizeInset = 6;
constexpr rgb_color kSizeColor = {96, 96, 96, 255};

constexpr rgb_color kFolderFill = {255, 208, 96, 255};
constexpr rgb_color kFolderTab = {236, 180, 64, 255};
constexpr rgb_color kFolderLight = {255, 236, 170, 255};
constexpr rgb_color kFolderOutline = {128, 88, 16, 255};
constexpr rgb_color kPageFill = {255, 255, 255, 255};
constexpr rgb_color kPageFold = {208, 208, 208, 255};
constexpr rgb_color kPageOutline = {88, 88, 88, 255};
constexpr rgb_color kPageLines = {160, 168, 192, 255};
constexpr rgb_color kLinkArrow = {0, 0, 0, 255};

// A disabled item's icon: its colours two thirds of the way to white.
rgb_color Shade(rgb_color color, bool enabled)
{
	if (enabled)
		return color;
	// The sum is computed as int, so it cannot overflow a uint8: 0 becomes 510 / 3 = 170, 96
	// becomes 606 / 3 = 202, and 255 stays 255.
	auto fade = [](uint8 value) { return static_cast<uint8>((value + 2 * 255) / 3); };
	return rgb_color{fade(color.red), fade(color.green), fade(color.blue), color.alpha};
}

// "512 bytes", "3.4 KiB", "12.0 MiB".
BString SizeText(off_t size)
{
	char text[32];
	// Whole bytes up to 1023; 1024 is the first size shown with a unit, as "1.0 KiB".
	if (size < 1024) {
		snprintf(text, sizeof(text), "%lld bytes", static_cast<long long>(size));
		return BString(text);
	}
	const char* const units[] = {"KiB", "MiB", "GiB", "TiB"};
	double value = static_cast<double>(size) / 1024;
	size_t unit = 0;
	// The value is in KiB already, so `unit` starts at 0. 12582912 bytes are 12288 KiB, divided
	// once more to "12.0 MiB". The second test stops at the last unit, so larger sizes just get a
	// bigger number of TiB.
	while (value >= 1024 && unit + 1 < std::size(units)) {
		value /= 1024;
		unit++;
	}
	snprintf(text, sizeof(text), "%.1f %s", value, units[unit]);
	return BString(text);
}

} // namespace

// fBaselineOffset stays 0 until Update has measured the font, so Update has to run before the item
// is drawn.
FilePanelItem::FilePanelItem(const entry_ref& ref, const entry_ref& target, Kind kind, bool isLink,
	off_t size, bool opens, bool choosable) :
	fRef(ref),
	fTarget(target),
	fKind(kind),
	fLink(isLink),
	fOpens(opens),
	fChoosable(choosable),
	fBaselineOffset(0)
{
	// A folder, or a file with a negative size, keeps fSize empty, and DrawItem then gives the
	// name that room. An empty file still shows "0 bytes".
	if (kind == Kind::kFile && size >= 0)
		fSize = SizeText(size);
	// Greyed when the entry can be neither opened nor chosen; a folder that opens stays enabled
	// even when it cannot be chosen.
	SetEnabled(opens || choosable);
}

FilePanelItem::~FilePanelItem() = default;

void FilePanelItem::Update(BView* owner, const BFont* font)
{
	// The base class goes first because it sets a height of its own, which SetHeight below
	// replaces. If the font cannot be measured, the base's height stays.
	BListItem::Update(owner, font);
	font_height height;
	if (!ItemFontHeight(owner, font, &height))
		return;
	const float text = std::ceil(height.ascent + height.descent + height.leading);
	const float rowHeight = std::max(text, kIconSize) + 2 * kListItemPadding;
	SetHeight(rowHeight);
	// Centres the ascent and descent in the row; leading adds to the height but does not shift the
	// text. With a row of 20, ascent 12 and descent 4 the baseline is at (20 - 16) / 2 + 12 = 14.
	fBaselineOffset =
		std::floor((rowHeight - (height.ascent + height.descent)) / 2 + height.ascent);
}

void FilePanelItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	if (owner == nullptr)
		return;
	const rgb_color background = IsSelected() ? kListSelectedColor : owner->ViewColor();
	// An unselected row in a partial draw is not filled: it relies on the background already being
	// there.
	if (IsSelected() || complete) {
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	// Text edges are blended towards the low colour, so it has to match what lies behind the name,
	// selected or not.
	owner->SetLowColor(background);
	owner->SetDrawingMode(B_OP_COPY);
	// A BRect's height is one less than its pixel rows, hence the + 1: a frame from 0 to 19 puts
	// the icon at (20 - 16) / 2 = 2.
	const float iconTop = std::floor(frame.top + (frame.Height() + 1 - kIconSize) / 2);
	_DrawIcon(owner, BPoint(frame.left + kIconLeft, iconTop));

	const float sizeWidth = fSize.Length() > 0 ? owner->StringWidth(fSize.String()) : 0;
	// The size is aligned right: with frame.right at 199 and a text 40 wide it starts at 199 - 6 -
	// 40 = 153.
	const float sizeLeft = std::floor(frame.right - kSizeInset - sizeWidth);
	const float nameLeft = frame.left + kIconLeft + kIconSize + kIconGap;
	const float baseline = frame.top + fBaselineOffset;
	// A name that would run into the size is cut with an ellipsis.
	BString name(fRef.name != nullptr ? fRef.name : "");
	BFont font;
	owner->GetFont(&font);
	// Leaves 12 pixels before the size, or 4 before the right edge without one. With frame.left at
	// 0 the name starts at 4 + 16 + 5 = 25, so a size at 153 leaves 153 - 12 - 25 = 116. The cut
	// is made in the local copy, so the entry keeps its full name.
	const float room = (fSize.Length() > 0 ? sizeLeft - 12 : frame.right - 4) - nameLeft;
	if (room > 0 && font.StringWidth(name.String()) > room)
		font.TruncateString(&name, B_TRUNCATE_END, room);
	owner->SetHighColor(IsEnabled() ? kTextColor : kDisabledTextColor);
	owner->DrawString(name.String(), BPoint(nameLeft, baseline));
	if (fSize.Length() > 0) {
		owner->SetHighColor(IsEnabled() ? kSizeColor : kDisabledTextColor);
		owner->DrawString(fSize.String(), BPoint(sizeLeft, baseline));
	}
}

void FilePanelItem::_DrawIcon(BView* owner, BPoint at) const
{
	const bool enabled = IsEnabled();
	// Coordinates are pixels of the 16 by 16 icon, from 0 to 15 with both ends included; `at`
	// moves them to the icon's place in the owner.
	auto fill = [&](float left, float top, float right, float bottom, rgb_color color) {
		owner->SetHighColor(Shade(color, enabled));
		owner->FillRect(BRect(left, top, right, bottom).OffsetByCopy(at));
	};
	auto line = [&](float x0, float y0, float x1, float y1, rgb_color color) {
		owner->SetHighColor(Shade(color, enabled));
		owner->StrokeLine(BPoint(x0, y0) + at, BPoint(x1, y1) + at);
	};
	if (fKind == Kind::kFolder) {
		// A tab over the top left, then the body.
		fill(1, 2, 6, 4, kFolderOutline);
		fill(2, 3, 5, 4, kFolderTab);
		// The order matters: each outline is a filled box, and the smaller box painted over it
		// leaves a border one pixel wide. The body comes after the tab, so its top edge covers the
		// tab's lowest row.
		fill(0, 4, 15, 14, kFolderOutline);
		fill(1, 5, 14, 13, kFolderFill);
		line(1, 5, 14, 5, kFolderLight);
		line(1, 5, 1, 13, kFolderLight);
	} else {
		// A page with its top right corner folded over.
		fill(3, 1, 13, 14, kPageFill);
		line(2, 0, 9, 0, kPageOutline);
		line(2, 0, 2, 15, kPageOutline);
		line(2, 15, 13, 15, kPageOutline);
		line(13, 4, 13, 15, kPageOutline);
		line(10, 0, 13, 3, kPageOutline);
		// Two columns under the diagonal edge, the second starting a pixel lower, make the grey
		// flap. The lines after them close its bottom and left sides.
		fill(10, 1, 10, 3, kPageFold);
		fill(11, 2, 11, 3, kPageFold);
		line(10, 4, 12, 4, kPageOutline);
		line(9, 0, 9, 4, kPageOutline);
		for (float y : {7.0f, 9.0f, 11.0f})
			line(5, y, 10, y, kPageLines);
	}
	// Drawn last so that the badge covers the corner of the folder or page beneath it.
	if (fLink) {
		// A small arrow in a white box at the bottom left.
		fill(0, 9, 6, 15, kPageOutline);
		fill(1, 10, 5, 14, kPageFill);
		line(2, 13, 4, 11, kLinkArrow);
		line(3, 11, 4, 11, kLinkArrow);
		line(4, 11, 4, 12, kLinkArrow);
	}
}

// A strict order, as std::sort requires: equal names compare false both ways. Being a link plays
// no part, so a link to a folder is placed by its kind.
bool FilePanelItem::Before(const FilePanelItem* a, const FilePanelItem* b)
{
	if ((a->fKind == Kind::kFolder) != (b->fKind == Kind::kFolder))
		return a->fKind == Kind::kFolder;
	const int folded = strcasecmp(a->Name(), b->Name());
	if (folded != 0)
		return folded < 0;
	// Names that differ in case alone still need a fixed order, or their places could change
	// between readings: "README" comes before "readme", since capitals have lower byte values.
	return strcmp(a->Name(), b->Name()) < 0;
}

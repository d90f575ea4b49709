// MCustomListItem: the two columns, their colours and the selection background.
#include "CustomListItem.h"

#include <GraphicsDefs.h>
#include <View.h>

namespace {

// Paints one row onto the owner view, back to front: the background when wanted, then the type,
// then the title. The selected and enabled states are read afresh at each draw, and the colours
// are chosen from them.
const rgb_color kBeLightShadow = {194, 194, 194, 255};
const rgb_color kRed = {250, 10, 10, 255};
const rgb_color kDimRed = {230, 100, 100, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kBeDarkShadow = {108, 108, 108, 255};

// The columns' distance from the frame's left edge, and the baseline's above its bottom.
constexpr float kTypeColumn = 5;
constexpr float kTitleColumn = 60;
constexpr float kBaselineRaise = 2;

} // namespace

MCustomListItem::MCustomListItem(const char* title, const char* type) :
	BListItem(0, true)
{
	fTitle = title;
	fType = type;
}

MCustomListItem::~MCustomListItem() = default;

void MCustomListItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	// Without a fill, the texts go straight over whatever the row already shows.
	if (IsSelected() || complete) {
		const rgb_color background = IsSelected() ? kBeLightShadow : owner->ViewColor();
		// The low colour follows the background because text drawn in copy mode blends its edges
		// towards it.
		owner->SetLowColor(background);
		owner->SetHighColor(background);
		owner->FillRect(frame, B_SOLID_HIGH);
	}
	const float baseline = frame.bottom - kBaselineRaise;
	owner->SetHighColor(IsEnabled() ? kRed : kDimRed);
	owner->MovePenTo(frame.left + kTypeColumn, baseline);
	owner->DrawString(Type());
	owner->MovePenTo(frame.left + kTitleColumn, baseline);
	owner->SetHighColor(IsEnabled() ? kBlack : kBeDarkShadow);
	owner->DrawString(Title());
}

// BControlLook's distances for layouts.
#include "ControlLook.h"

#include <algorithm>
#include <cmath>

#include <InterfaceDefs.h>

namespace {

// Turns layout spacing constants into pixel distances that grow with the plain font.
// ComposeSpacing() asks be_control_look for the item spacing and scales it, so a look that
// overrides DefaultItemSpacing() changes those results too.
BControlLook sControlLook;

} // namespace

BControlLook* be_control_look = &sControlLook;

BControlLook::BControlLook() = default;

BControlLook::~BControlLook() = default;

float BControlLook::DefaultItemSpacing() const
{
	// The plain font's size, in pixels, without asking the font while statics are made.
	const BFont font;
	// Size 12 gives ceil(10.2) = 11; very small fonts still get 4.
	return std::max(4.0f, std::ceil(font.Size() * 0.85f));
}

float BControlLook::DefaultLabelSpacing() const
{
	const BFont font;
	return std::max(2.0f, std::ceil(font.Size() / 2));
}

float BControlLook::ComposeSpacing(float spacing)
{
	const float item = be_control_look->DefaultItemSpacing();
	// The cast serves only the comparison; an ordinary spacing keeps its fraction.
	switch (static_cast<int32>(spacing)) {
	case B_USE_DEFAULT_SPACING:
	case B_USE_ITEM_SPACING:
	case B_USE_WINDOW_SPACING:
		return item;
	case B_USE_HALF_ITEM_SPACING:
		return std::ceil(item / 2);
	case B_USE_SMALL_SPACING:
		return std::ceil(item * 0.7f);
	case B_USE_CORNER_SPACING:
		return std::ceil(item * 1.272f);
	case B_USE_BIG_SPACING:
		return std::ceil(item * 1.8f);
	case B_USE_BORDER_SPACING:
		// An item spacing of 4 would floor to 0, so at least 1 is kept.
		return std::max(1.0f, std::floor(item / 8));
	default:
		return spacing;
	}
}

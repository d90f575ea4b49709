// Where an item sits in a layout cell larger than it may grow: a horizontal and a vertical part.
#pragma once

#include <InterfaceDefs.h>
#include <SupportDefs.h>

// Either part may be unset (B_ALIGN_HORIZONTAL_UNSET, B_ALIGN_VERTICAL_UNSET), which layouts
// fill in from what they know, or B_ALIGN_USE_FULL_WIDTH / B_ALIGN_USE_FULL_HEIGHT, which give
// the item the whole cell whatever its maximum size says.
class _EXPORT BAlignment {
public:
	alignment horizontal;
	vertical_alignment vertical;

	constexpr BAlignment() :
		horizontal(B_ALIGN_HORIZONTAL_UNSET),
		vertical(B_ALIGN_VERTICAL_UNSET)
	{
	}
	constexpr BAlignment(alignment horizontal, vertical_alignment vertical) :
		horizontal(horizontal),
		vertical(vertical)
	{
	}

	alignment Horizontal() const { return horizontal; }
	vertical_alignment Vertical() const { return vertical; }
	// Where in the free space the item sits, from 0 (left or top) to 1 (right or bottom); 0.5
	// for a part that is unset or uses the full extent.
	float RelativeHorizontal() const;
	float RelativeVertical() const;
	void SetHorizontal(alignment newHorizontal) { horizontal = newHorizontal; }
	void SetVertical(vertical_alignment newVertical) { vertical = newVertical; }
	bool IsHorizontalSet() const { return horizontal != B_ALIGN_HORIZONTAL_UNSET; }
	bool IsVerticalSet() const { return vertical != B_ALIGN_VERTICAL_UNSET; }

	bool operator==(const BAlignment& other) const
	{
		return horizontal == other.horizontal && vertical == other.vertical;
	}
	bool operator!=(const BAlignment& other) const { return !(*this == other); }
};

// BAlignment: the relative positions its parts stand for.
#include "Alignment.h"

float BAlignment::RelativeHorizontal() const
{
	switch (horizontal) {
	case B_ALIGN_LEFT:
		return 0;
	case B_ALIGN_RIGHT:
		return 1;
	default:
		return 0.5f;
	}
}

float BAlignment::RelativeVertical() const
{
	switch (vertical) {
	case B_ALIGN_TOP:
		return 0;
	case B_ALIGN_BOTTOM:
		return 1;
	default:
		return 0.5f;
	}
}

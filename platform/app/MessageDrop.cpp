// Messages: what a drop adds to a dragged message.
#include "Message.h"

bool BMessage::WasDropped() const
{
	return HasPoint("_drop_point_");
}

BPoint BMessage::DropPoint(BPoint* offset) const
{
	BPoint point;
	FindPoint("_drop_point_", &point);
	if (offset != nullptr) {
		*offset = BPoint();
		FindPoint("_drop_offset_", offset);
	}
	return point;
}

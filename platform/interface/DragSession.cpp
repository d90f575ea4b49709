// The process's drag: begun by a view, ended by the release that drops it.
#include "DragSession.h"

namespace saffron {

DragSession& DragSession::Default()
{
	static DragSession session;
	return session;
}

void DragSession::Begin(const BMessage& message, BPoint offset, std::unique_ptr<BBitmap> bitmap)
{
	std::scoped_lock guard(fLock);
	fActive = true;
	fMessage = message;
	fOffset = offset;
	fBitmap = std::move(bitmap);
}

bool DragSession::IsActive() const
{
	std::scoped_lock guard(fLock);
	return fActive;
}

bool DragSession::GetMessage(BMessage& _message) const
{
	std::scoped_lock guard(fLock);
	if (!fActive)
		return false;
	_message = fMessage;
	return true;
}

bool DragSession::End(BPoint screenPoint, BMessage& _dropped)
{
	std::unique_ptr<BBitmap> bitmap;
	{
		std::scoped_lock guard(fLock);
		if (!fActive)
			return false;
		fActive = false;
		_dropped = fMessage;
		bitmap = std::move(fBitmap);
		_dropped.RemoveName("_drop_point_");
		_dropped.RemoveName("_drop_offset_");
		_dropped.AddPoint("_drop_point_", screenPoint);
		_dropped.AddPoint("_drop_offset_", fOffset);
	}
	return true;
}

} // namespace saffron

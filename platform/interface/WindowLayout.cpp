// Windows: the top view's layout, the layout pass and size limits that follow the layout.
#include "Window.h"

#include <algorithm>

#include <Autolock.h>
#include <Layout.h>
#include <View.h>

#include "display/Display.h"

void BWindow::SetLayout(BLayout* layout)
{
	BAutolock lock(this);
	if (lock.IsLocked())
		_TopView()->SetLayout(layout);
}

BLayout* BWindow::GetLayout() const
{
	return _TopView()->GetLayout();
}

bool BWindow::AddChild(BLayoutItem* child)
{
	BAutolock lock(this);
	return lock.IsLocked() && _TopView()->AddChild(child);
}

void BWindow::InvalidateLayout(bool descendants)
{
	BAutolock lock(this);
	if (lock.IsLocked())
		_TopView()->InvalidateLayout(descendants);
}

void BWindow::Layout(bool force)
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	if (force)
		fLayoutPending = true;
	_LayOutIfNeeded();
	if (force)
		_TopView()->Layout(true);
}

void BWindow::ResizeToPreferred()
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	const BSize preferred = _TopView()->PreferredSize();
	ResizeTo(preferred.width, preferred.height);
}

void BWindow::CenterOnScreen()
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	const BRect screen = saffron::display::Display::Default().Frame();
	MoveTo(screen.left + (screen.Width() - fFrame.Width()) / 2,
		screen.top + (screen.Height() - fFrame.Height()) / 2);
}

void BWindow::_RequestLayout()
{
	fLayoutPending = true;
}

void BWindow::_LayOutIfNeeded()
{
	if (fLayingOut || !fLayoutPending || fTarget == nullptr)
		return;
	fLayingOut = true;
	BView* top = _TopView();
	// Placing views may invalidate layouts again (a view that wraps its text to the width it
	// got); a few passes settle it, and what is left waits for the next one.
	for (int pass = 0; pass < 3 && fLayoutPending; pass++) {
		fLayoutPending = false;
		if ((fFlags & B_AUTO_UPDATE_SIZE_LIMITS) != 0 && top->GetLayout() != nullptr) {
			const BSize min = top->MinSize();
			const BSize max = top->MaxSize();
			const float maxWidth = std::max(min.width, max.width);
			const float maxHeight = std::max(min.height, max.height);
			// Unchanged limits are not sent to the display again.
			float oldMinWidth, oldMaxWidth, oldMinHeight, oldMaxHeight;
			GetSizeLimits(&oldMinWidth, &oldMaxWidth, &oldMinHeight, &oldMaxHeight);
			if (min.width != oldMinWidth || maxWidth != oldMaxWidth || min.height != oldMinHeight ||
				maxHeight != oldMaxHeight)
				SetSizeLimits(min.width, maxWidth, min.height, maxHeight);
		}
		top->Layout(false);
	}
	fLayingOut = false;
}

// Windows: size and zoom limits, zooming and minimizing.
#include "Window.h"

#include <algorithm>
#include <cmath>

#include <Autolock.h>

#include "display/Display.h"

namespace {

// A limit that is not a number counts as no limit.
float Limit(float value, float fallback)
{
	// NaN needs its own test, because std::max(NaN, 0) gives NaN back and comparisons with it
	// would fail. Negative values become 0, so -5 gives 0.
	return std::isnan(value) ? fallback : std::max(value, 0.0f);
}

} // namespace

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	fLimits.minWidth = Limit(minWidth, 0);
	// A maximum below its minimum is raised to it: widths of 300 and 200 become 300 and 300. The
	// std::clamp calls in _ConstrainSize are undefined when the low bound exceeds the high one.
	fLimits.maxWidth = std::max(Limit(maxWidth, 32768), fLimits.minWidth);
	fLimits.minHeight = Limit(minHeight, 0);
	fLimits.maxHeight = std::max(Limit(maxHeight, 32768), fLimits.minHeight);
	if (fHost != 0) {
		saffron::display::Display::Default().SetHostSizeLimits(
			fHost, fLimits.minWidth, fLimits.maxWidth, fLimits.minHeight, fLimits.maxHeight);
	}
	// ResizeTo brings the window within the new limits.
	ResizeTo(fFrame.Width(), fFrame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight)
{
	if (minWidth != nullptr)
		*minWidth = fLimits.minWidth;
	if (maxWidth != nullptr)
		*maxWidth = fLimits.maxWidth;
	if (minHeight != nullptr)
		*minHeight = fLimits.minHeight;
	if (maxHeight != nullptr)
		*maxHeight = fLimits.maxHeight;
}

void BWindow::SetZoomLimits(float maxWidth, float maxHeight)
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	// Nothing is resized here; the new limits count at the next Zoom().
	fLimits.maxZoomWidth = Limit(maxWidth, 32768);
	fLimits.maxZoomHeight = Limit(maxHeight, 32768);
}

void BWindow::_ConstrainSize(float& width, float& height) const
{
	width = std::clamp(Limit(width, 0), fLimits.minWidth, fLimits.maxWidth);
	height = std::clamp(Limit(height, 0), fLimits.minHeight, fLimits.maxHeight);
}

void BWindow::Zoom()
{
	BAutolock lock(this);
	if (!lock.IsLocked())
		return;
	const BRect screen = saffron::display::Display::Default().Frame();
	float width = std::min({screen.Width(), fLimits.maxZoomWidth, fLimits.maxWidth});
	float height = std::min({screen.Height(), fLimits.maxZoomHeight, fLimits.maxHeight});
	// This can raise the size to the minimum limits, even past the screen or the zoom limits.
	_ConstrainSize(width, height);
	// Keep the window's corner where it is, moved only as far as the screen needs.
	BPoint origin = fFrame.LeftTop();
	// With a screen from 0 to 1279, a width of 600 and a left edge at 900, x becomes 679. The
	// outer max keeps the left edge on the screen when the window is wider than it.
	origin.x = std::max(screen.left, std::min(origin.x, screen.right - width));
	origin.y = std::max(screen.top, std::min(origin.y, screen.bottom - height));
	const BRect zoomed(origin.x, origin.y, origin.x + width, origin.y + height);
	// A window already at its zoomed frame goes back to the frame it had before, if one is kept.
	if (zoomed == fFrame && fLimits.unzoomedFrame.IsValid()) {
		const BRect back = fLimits.unzoomedFrame;
		fLimits.unzoomedFrame = BRect();
		Zoom(back.LeftTop(), back.Width(), back.Height());
		return;
	}
	if (zoomed == fFrame)
		return;
	fLimits.unzoomedFrame = fFrame;
	Zoom(origin, width, height);
}

void BWindow::Zoom(BPoint origin, float width, float height)
{
	MoveTo(origin);
	ResizeTo(width, height);
}

void BWindow::Minimize(bool minimize)
{
	BAutolock lock(this);
	if (!lock.IsLocked() || fHidden || minimize == fLimits.minimized)
		return;
	// Only minimizing is refused, so a window that became modal while minimized can still be
	// restored.
	if (minimize && (IsFloating() || IsModal() || (fFlags & B_NOT_MINIMIZABLE) != 0))
		return;
	fLimits.minimized = minimize;
	if (fHost != 0)
		saffron::display::Display::Default().MinimizeHost(fHost, minimize);
}

bool BWindow::IsMinimized() const
{
	return fLimits.minimized;
}

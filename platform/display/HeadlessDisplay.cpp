// The virtual screen: hosts keep copies of their windows' pixels, composited on demand.
#include "HeadlessDisplay.h"

#include <algorithm>
#include <cstring>

#include <X11/keysym.h>

#include <AppDefs.h>
#include <Application.h>
#include <Message.h>
#include <OS.h>

#include "KeyMessage.h"
#include "ClickSpeed.h"
#include "X11InputCodes.h"
#include "render/ClipList.h"
#include "render/Surface.h"

namespace saffron::display {

namespace {

// The left key of each modifier that scripts hold down, by the one table of modifier keys.
constexpr struct {
	// The kit's bit that a caller of HoldModifiers sets, and that GetKeyInfo looks for in
	// fModifiers.
	uint32 modifier;
	// Command sits on the left Control key and Control on the left Alt key, so the two names in a
	// row do not match.
	KeySym keysym;
} kHeldModifierKeys[] = {{B_SHIFT_KEY, XK_Shift_L}, {B_COMMAND_KEY, XK_Control_L},
	{B_CONTROL_KEY, XK_Alt_L}, {B_OPTION_KEY, XK_Super_L}};

// The buttons a mouse has; other bits name no button.
constexpr uint32 kMouseButtons =
	B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON;

// The colour's own alpha is dropped for 0xff, so {51, 102, 152} becomes 0xff336698.
constexpr uint32 PackRgb32(rgb_color color)
{
	return 0xff000000u | (uint32(color.red) << 16) | (uint32(color.green) << 8) | color.blue;
}

// `over` (0xAARRGGBB) laid over `under` by its alpha; `under` keeps its own alpha.
uint32 BlendOver(uint32 over, uint32 under)
{
	// Alpha 0 leaves `under` as it was and 255 replaces its colours.
	const uint32 alpha = over >> 24;
	uint32 result = under & 0xff000000u;
	for (int32 shift = 0; shift <= 16; shift += 8) {
		const uint32 top = (over >> shift) & 0xff;
		const uint32 bottom = (under >> shift) & 0xff;
		// Adding 127 before dividing by 255 rounds to the nearest value: 200 over 100 at alpha 128
		// is (25600 + 12700 + 127) / 255 = 150. The largest result is 255, so no channel spills
		// into the next.
		result |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
	}
	return result;
}

// A window's pixel origin: its frame's left-top corner rounded as drawing rounds.
int32 PixelOrigin(float coordinate)
{
	return render::RoundToPixel(coordinate);
}

} // namespace

const rgb_color HeadlessDisplay::kDesktopColor = {51, 102, 152, 255};

// Host ids start at 1 because 0 stands for no host in fGrabHost, fActiveHost and the results of
// _HostAt and _FrontmostFocusable.
HeadlessDisplay::HeadlessDisplay(int32 width, int32 height) :
	fWidth(width),
	fHeight(height),
	fNextHost(1),
	fPointer(0, 0),
	fButtons(0),
	fGrabHost(0),
	fActiveHost(0),
	fLastPressTime(0),
	fClicks(0)
{
}

HeadlessDisplay::~HeadlessDisplay() = default;

BRect HeadlessDisplay::Frame()
{
	// BRect edges are inclusive, so a screen 1024 pixels wide ends at 1023.
	return BRect(0, 0, fWidth - 1, fHeight - 1);
}

color_space HeadlessDisplay::ColorSpace()
{
	return B_RGB32;
}

// The new host is not in fStack yet, so it is neither drawn nor found under the pointer until
// ShowHost puts it there.
HostId HeadlessDisplay::CreateHost(const HostSpec& description)
{
	std::scoped_lock guard(fLock);
	const HostId id = fNextHost++;
	Host& host = fHosts[id];
	host.description = description;
	host.title = description.title;
	// The title lives in host.title; clearing this pointer keeps the description from pointing at
	// the caller's string after the call.
	host.description.title = nullptr;
	host.frame = description.frame;
	return id;
}

void HeadlessDisplay::DestroyHost(HostId id)
{
	// Messages are gathered while fLock is held and sent after it is released, so a send never
	// happens under the display's lock. The other methods that notify windows follow the same
	// pattern.
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		// The id has to leave fStack and fMenuGrabs along with fHosts: other methods look up ids
		// from those lists with fHosts[id], which would create an empty host for one that is gone.
		fHosts.erase(id);
		fStack.erase(std::remove(fStack.begin(), fStack.end(), id), fStack.end());
		fMenuGrabs.erase(std::remove(fMenuGrabs.begin(), fMenuGrabs.end(), id), fMenuGrabs.end());
		if (fGrabHost == id)
			fGrabHost = 0;
		if (fActiveHost == id) {
			// The window is gone: nobody to tell that it lost the focus.
			fActiveHost = 0;
			// This runs after the id has left fStack, so the window chosen is another one. With
			// none left the id is 0, which sends no window message but still tells the application
			// it is inactive.
			_Activate(_FrontmostFocusable(), deliveries);
		}
	}
	_Deliver(deliveries);
}

// Only the frame changes here: the pixels keep their size until Present brings a surface of
// another size. Hit testing goes by the frame, composing by the size of the pixels.
void HeadlessDisplay::SetHostFrame(HostId id, BRect frame)
{
	std::scoped_lock guard(fLock);
	auto found = fHosts.find(id);
	if (found != fHosts.end())
		found->second.frame = frame;
}

void HeadlessDisplay::SetHostTitle(HostId id, const char* title)
{
	std::scoped_lock guard(fLock);
	auto found = fHosts.find(id);
	if (found != fHosts.end())
		found->second.title = title;
}

// A host already shown keeps its place in fStack and fMenuGrabs; the new feel and flags are read
// at the next decision about focus.
void HeadlessDisplay::SetHostLook(HostId id, window_look look, window_feel feel, uint32 flags)
{
	std::scoped_lock guard(fLock);
	auto found = fHosts.find(id);
	if (found == fHosts.end())
		return;
	found->second.description.look = look;
	found->second.description.feel = feel;
	found->second.description.flags = flags;
}

void HeadlessDisplay::ShowHost(HostId id)
{
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		auto found = fHosts.find(id);
		// Leaving early for a host already shown keeps its id from entering fStack twice.
		if (found == fHosts.end() || found->second.shown)
			return;
		found->second.shown = true;
		// The front of fStack is the frontmost window; composing walks it backwards and hit
		// testing forwards.
		fStack.insert(fStack.begin(), id);
		// The last entry of fMenuGrabs owns the input, so a submenu shown after its parent takes
		// over, and hiding it gives the input back to the parent.
		if (IsMenuFeel(found->second.description.feel))
			fMenuGrabs.push_back(id);
		// A window that appears becomes the active one, unless it avoids the focus.
		if (_TakesFocus(found->second))
			_Activate(id, deliveries);
	}
	_Deliver(deliveries);
}

void HeadlessDisplay::HideHost(HostId id)
{
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		auto found = fHosts.find(id);
		if (found == fHosts.end())
			return;
		found->second.shown = false;
		// Taken out before a successor is chosen below, or _FrontmostFocusable could pick the
		// window being hidden. The host stays in fHosts and fActiveHost still names it, so
		// _Activate tells it that it lost the focus.
		fStack.erase(std::remove(fStack.begin(), fStack.end(), id), fStack.end());
		fMenuGrabs.erase(std::remove(fMenuGrabs.begin(), fMenuGrabs.end(), id), fMenuGrabs.end());
		if (fGrabHost == id)
			fGrabHost = 0;
		if (fActiveHost == id)
			_Activate(_FrontmostFocusable(), deliveries);
	}
	_Deliver(deliveries);
}

void HeadlessDisplay::SetHostSizeLimits(
	HostId id, float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	// Only the kit resizes a headless host, and it keeps within the limits itself.
}

void HeadlessDisplay::MinimizeHost(HostId id, bool minimize)
{
	// A minimized window is off the virtual screen, as a hidden one is; brought back it comes
	// to the front and takes the focus.
	if (minimize)
		HideHost(id);
	else
		ShowHost(id);
}

void HeadlessDisplay::RaiseHost(HostId id)
{
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		auto position = std::find(fStack.begin(), fStack.end(), id);
		// A hidden or unknown host is not in fStack and stays as it is; raising does not show it.
		if (position == fStack.end())
			return;
		fStack.erase(position);
		fStack.insert(fStack.begin(), id);
		if (_TakesFocus(fHosts[id]))
			_Activate(id, deliveries);
	}
	_Deliver(deliveries);
}

void HeadlessDisplay::Present(
	HostId id, const render::Surface& backing, const std::vector<render::IntRect>& dirty)
{
	// The rows are copied as raw four-byte pixels without conversion, so a surface in another
	// colour space is ignored.
	if (backing.ColorSpace() != B_RGB32)
		return;
	std::scoped_lock guard(fLock);
	auto found = fHosts.find(id);
	if (found == fHosts.end())
		return;
	Host& host = found->second;
	const int32 width = backing.Width();
	const int32 height = backing.Height();
	// After a change of size the old pixels no longer line up with the new row length, so the
	// whole surface is copied and `dirty` is not consulted.
	const bool resized = width != host.width || height != host.height;
	if (resized) {
		host.width = width;
		host.height = height;
		host.pixels.assign(
			static_cast<size_t>(width) * static_cast<size_t>(height), PackRgb32(kDesktopColor));
	}
	const render::IntRect all(0, 0, width - 1, height - 1);
	const std::vector<render::IntRect> everything{all};
	const uint8* bits = static_cast<const uint8*>(backing.Bits());
	for (const render::IntRect& rect : resized ? everything : dirty) {
		// Clipping to the surface keeps memcpy inside both buffers when a dirty rectangle reaches
		// past the edge.
		const render::IntRect area = rect & all;
		if (!area.IsValid())
			continue;
		const size_t rowBytes = static_cast<size_t>(area.PixelWidth()) * 4;
		for (int32 y = area.top; y <= area.bottom; y++) {
			// The two sides have different strides: the host's rows are packed at `width` pixels,
			// the surface's are BytesPerRow() bytes apart. With width 100, y 2 and left 10, the
			// copy goes to pixel 210 from byte 2 * BytesPerRow() + 40.
			memcpy(host.pixels.data() + static_cast<size_t>(y) * width + area.left,
				bits + static_cast<size_t>(y) * backing.BytesPerRow() + area.left * 4, rowBytes);
		}
	}
}

// Fills `pixels` with `area`, row after row, starting at its top-left corner. The caller holds
// fLock. Parts of the area off the screen come out in the desktop colour.
void HeadlessDisplay::_ComposeInto(std::vector<uint32>& pixels, const render::IntRect& area)
{
	const int32 areaWidth = area.PixelWidth();
	pixels.assign(static_cast<size_t>(areaWidth) * static_cast<size_t>(area.PixelHeight()),
		PackRgb32(kDesktopColor));
	const render::IntRect screen(0, 0, fWidth - 1, fHeight - 1);
	// From the rearmost window to the frontmost, so that later copies cover earlier ones.
	for (auto id = fStack.rbegin(); id != fStack.rend(); ++id) {
		const Host& host = fHosts[*id];
		const int32 originX = PixelOrigin(host.frame.left);
		const int32 originY = PixelOrigin(host.frame.top);
		const render::IntRect hostArea(
			originX, originY, originX + host.width - 1, originY + host.height - 1);
		const render::IntRect visible = hostArea & area & screen;
		if (!visible.IsValid())
			continue;
		const size_t rowBytes = static_cast<size_t>(visible.PixelWidth()) * 4;
		for (int32 y = visible.top; y <= visible.bottom; y++) {
			// The source is indexed from the host's corner, the target from the area's. A host at
			// x = -20 that is visible from column 0 is read from its own column 20.
			const uint32* source = host.pixels.data() +
				static_cast<size_t>(y - originY) * host.width + (visible.left - originX);
			uint32* target = pixels.data() + static_cast<size_t>(y - area.top) * areaWidth +
				(visible.left - area.left);
			memcpy(target, source, rowBytes);
		}
	}
	// The drag image comes last because it lies over every window and blends with what is already
	// there.
	_ComposeDragImage(area & screen, area.left,
		[&](int32 y) { return pixels.data() + static_cast<size_t>(y - area.top) * areaWidth; });
}

status_t HeadlessDisplay::ReadScreen(render::Surface& target, const render::IntRect& area)
{
	if (!area.IsValid() || !target.IsValid())
		return B_BAD_VALUE;
	// Nothing is scaled: the smaller of the area and the target sets how much is copied.
	const int32 width = std::min(area.PixelWidth(), target.Width());
	const int32 height = std::min(area.PixelHeight(), target.Height());
	const color_space space = target.ColorSpace();
	if (space == B_RGB32 || space == B_RGBA32) {
		// The screen's pixels are the target's: the windows are laid down row by row straight
		// into it, opaque.
		std::scoped_lock guard(fLock);
		_ComposeInto(target, area.left, area.top, width, height);
		return B_OK;
	}
	// What lies off the screen keeps the target's pixels. The rest is composed a row at a time
	// and converted as it comes.
	const render::IntRect onScreen =
		render::IntRect(area.left, area.top, area.left + width - 1, area.top + height - 1) &
		render::IntRect(0, 0, fWidth - 1, fHeight - 1);
	if (!onScreen.IsValid())
		return B_OK;
	std::vector<uint32> row;
	// One lock spans all the rows, so the picture shows the screen at a single moment even though
	// it is composed row by row.
	std::scoped_lock guard(fLock);
	for (int32 y = onScreen.top; y <= onScreen.bottom; y++) {
		_ComposeInto(row, render::IntRect(onScreen.left, y, onScreen.right, y));
		// SetRow takes target coordinates, so the area's corner is subtracted: with area.left =
		// -10 the screen's column 0 lands in the target's column 10.
		target.SetRow(onScreen.left - area.left, y - area.top, row.data(), onScreen.PixelWidth());
	}
	return B_OK;
}

// Composes straight into the target's rows as uint32 values, so the target must have four-byte
// pixels in this layout, as ReadScreen checks, and be at least `width` by `height`. The caller
// holds fLock.
void HeadlessDisplay::_ComposeInto(
	render::Surface& target, int32 left, int32 top, int32 width, int32 height)
{
	// In screen coordinates: the part of the area that lies on the screen.
	const render::IntRect onScreen =
		render::IntRect(left, top, left + width - 1, top + height - 1) &
		render::IntRect(0, 0, fWidth - 1, fHeight - 1);
	if (!onScreen.IsValid())
		return;
	// Gives the address of the pixel for column onScreen.left in a screen row, not of the row's
	// start; the offsets added to it below count from onScreen.left.
	auto targetRow = [&](int32 screenY) {
		return reinterpret_cast<uint32*>(target.Row(screenY - top)) + (onScreen.left - left);
	};
	const uint32 desktop = PackRgb32(kDesktopColor);
	// Only the part on the screen is painted, so target pixels for places off the screen keep
	// their values.
	for (int32 y = onScreen.top; y <= onScreen.bottom; y++)
		std::fill_n(targetRow(y), onScreen.PixelWidth(), desktop);
	for (auto id = fStack.rbegin(); id != fStack.rend(); ++id) {
		const Host& host = fHosts[*id];
		const int32 originX = PixelOrigin(host.frame.left);
		const int32 originY = PixelOrigin(host.frame.top);
		const render::IntRect visible =
			render::IntRect(originX, originY, originX + host.width - 1, originY + host.height - 1) &
			onScreen;
		if (!visible.IsValid())
			continue;
		const int32 count = visible.PixelWidth();
		for (int32 y = visible.top; y <= visible.bottom; y++) {
			const uint32* from = host.pixels.data() +
				static_cast<size_t>(y - originY) * host.width + (visible.left - originX);
			uint32* to = targetRow(y) + (visible.left - onScreen.left);
			for (int32 x = 0; x < count; x++)
				to[x] = from[x] | 0xff000000u;
		}
	}
	_ComposeDragImage(onScreen, onScreen.left, targetRow);
}

void HeadlessDisplay::SetDragImage(const render::Surface* image, BPoint offset)
{
	// The pixels are converted before the lock is taken, which keeps other callers from waiting
	// for it. A null or invalid image leaves the vector empty, and that is how _ComposeDragImage
	// knows there is nothing to draw.
	std::vector<uint32> pixels;
	int32 width = 0;
	int32 height = 0;
	if (image != nullptr && image->IsValid()) {
		width = image->Width();
		height = image->Height();
		pixels = ArgbPixels(*image);
	}
	std::scoped_lock guard(fLock);
	// The pixels and their size change under one lock because composing uses fDragWidth as the row
	// length of fDragImage.
	fDragImage = std::move(pixels);
	fDragWidth = width;
	fDragHeight = height;
	fDragOffset = offset;
}

// `rowAt(y)` must return the address of the pixel at screen column `left` in screen row y, and
// `area` must be clipped to what those rows hold. This lets both _ComposeInto methods share the
// blending. The caller holds fLock.
template <typename RowAt>
void HeadlessDisplay::_ComposeDragImage(const render::IntRect& area, int32 left, RowAt rowAt) const
{
	if (fDragImage.empty())
		return;
	// The image hangs up and left of the pointer: a pointer at x = 300 with an offset of 16 puts
	// its left edge at 284.
	const int32 originX = render::RoundToPixel(fPointer.x - fDragOffset.x);
	const int32 originY = render::RoundToPixel(fPointer.y - fDragOffset.y);
	const render::IntRect visible =
		render::IntRect(originX, originY, originX + fDragWidth - 1, originY + fDragHeight - 1) &
		area;
	if (!visible.IsValid())
		return;
	for (int32 y = visible.top; y <= visible.bottom; y++) {
		const uint32* from = fDragImage.data() + static_cast<size_t>(y - originY) * fDragWidth +
			(visible.left - originX);
		uint32* to = rowAt(y) + (visible.left - left);
		for (int32 x = 0; x < visible.PixelWidth(); x++)
			to[x] = BlendOver(from[x], to[x]);
	}
}

void HeadlessDisplay::GetPointer(BPoint* where, uint32* buttons)
{
	std::scoped_lock guard(fLock);
	if (where != nullptr)
		*where = fPointer;
	if (buttons != nullptr)
		*buttons = fButtons;
}

void HeadlessDisplay::WaitIdle()
{
	// Input is posted synchronously by the injecting call; nothing is ever pending here.
}

void HeadlessDisplay::SetHostCursor(HostId id, const PointerShape& shape)
{
	std::scoped_lock guard(fLock);
	auto host = fHosts.find(id);
	if (host != fHosts.end())
		host->second.cursor = shape;
}

void HeadlessDisplay::SetCursorHidden(bool hidden)
{
	std::scoped_lock guard(fLock);
	fCursorHidden = hidden;
}

bool HeadlessDisplay::GetShownCursor(PointerShape* shape)
{
	std::scoped_lock guard(fLock);
	// The caller's shape is left untouched when the cursor is hidden.
	if (fCursorHidden)
		return false;
	// _HostAt honours menus and grabs, so during a drag out of a window that window's cursor
	// stays, even over another one.
	const HostId id = _HostAt(fPointer);
	*shape = id != 0 ? fHosts[id].cursor : PointerShape();
	return true;
}

BMessenger HeadlessDisplay::HostTargetAt(BPoint where)
{
	std::scoped_lock guard(fLock);
	// Walks fStack directly instead of asking _HostAt, because an open menu or a held button must
	// not hide the window that really lies at the point.
	for (HostId id : fStack) {
		const Host& host = fHosts[id];
		const int32 x = render::RoundToPixel(where.x) - PixelOrigin(host.frame.left);
		const int32 y = render::RoundToPixel(where.y) - PixelOrigin(host.frame.top);
		// IntegerWidth() is one less than the number of pixels, hence `<=`: a frame from 50 to 149
		// gives 99, so column 149 is inside and 150 is not.
		if (x >= 0 && y >= 0 && x <= host.frame.IntegerWidth() && y <= host.frame.IntegerHeight())
			return host.description.target;
	}
	return BMessenger();
}

// Decides who receives pointer input: the last menu shown, else the host holding the pressed
// button, else the frontmost window containing the point, else 0 for the bare desktop. The caller
// holds fLock.
HostId HeadlessDisplay::_HostAt(BPoint where)
{
	if (!fMenuGrabs.empty())
		return fMenuGrabs.back();
	if (fGrabHost != 0)
		return fGrabHost;
	for (HostId id : fStack) {
		const Host& host = fHosts[id];
		const int32 x = render::RoundToPixel(where.x) - PixelOrigin(host.frame.left);
		const int32 y = render::RoundToPixel(where.y) - PixelOrigin(host.frame.top);
		if (x >= 0 && y >= 0 && x <= host.frame.IntegerWidth() && y <= host.frame.IntegerHeight())
			return id;
	}
	return 0;
}

bool HeadlessDisplay::_TakesFocus(const Host& host)
{
	// An open menu takes the keys while it is open but leaves its window the active one.
	return (host.description.flags & B_AVOID_FOCUS) == 0 && !IsMenuFeel(host.description.feel);
}

HostId HeadlessDisplay::_FrontmostFocusable()
{
	for (HostId id : fStack) {
		if (_TakesFocus(fHosts[id]))
			return id;
	}
	return 0;
}

// Makes `id` the active host, 0 meaning none, and queues the messages that follow from it; the
// caller holds fLock and delivers them later. Going from host 3 to host 5 queues two window
// messages and none for the application; going from 5 to 0 queues one of each.
void HeadlessDisplay::_Activate(HostId id, std::vector<Delivery>& deliveries)
{
	if (id != fActiveHost) {
		// The window losing the focus is told before the one gaining it. Id 0 has no entry in
		// fHosts and is skipped.
		for (const auto& [host, active] : {std::pair{fActiveHost, false}, std::pair{id, true}}) {
			auto found = fHosts.find(host);
			if (found == fHosts.end())
				continue;
			BMessage message(B_WINDOW_ACTIVATED);
			message.AddInt64("when", system_time());
			message.AddBool("active", active);
			deliveries.push_back({found->second.description.target, message});
		}
		fActiveHost = id;
	}
	// Every host is the application's: it is active while one of them is.
	const bool applicationActive = fActiveHost != 0;
	// Checked even when the id did not change, because DestroyHost has already set fActiveHost to
	// 0 by the time it calls here.
	if (applicationActive != fApplicationActive) {
		fApplicationActive = applicationActive;
		deliveries.push_back({be_app_messenger, AppActivatedMessage(applicationActive)});
	}
}

BMessage HeadlessDisplay::_MouseMessage(
	uint32 what, const Host& host, BPoint where, uint32 buttons) const
{
	BMessage message(what);
	message.AddInt64("when", system_time());
	// Relative to the window's pixel origin, with any fraction of the pointer kept: (130.5, 60)
	// over a frame at (100, 50) gives (30.5, 10). During a grab the point may lie outside the
	// window.
	message.AddPoint("where",
		BPoint(where.x - PixelOrigin(host.frame.left), where.y - PixelOrigin(host.frame.top)));
	message.AddPoint("screen_where", where);
	message.AddInt32("buttons", static_cast<int32>(buttons));
	message.AddInt32("modifiers", static_cast<int32>(fModifiers));
	// Read from fClicks, so Press has to update the count before it builds the message.
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", fClicks);
	return message;
}

// Sends in the order queued. Call it only after fLock is released.
void HeadlessDisplay::_Deliver(std::vector<Delivery>& deliveries)
{
	for (Delivery& delivery : deliveries)
		delivery.target.SendMessage(&delivery.message);
}

status_t HeadlessDisplay::MovePointer(BPoint where)
{
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		// The position is stored as given, without clamping to the screen, and is kept even if no
		// host receives the move.
		fPointer = where;
		if (HostId id = _HostAt(where)) {
			deliveries.push_back({fHosts[id].description.target,
				_MouseMessage(B_MOUSE_MOVED, fHosts[id], where, fButtons)});
		}
	}
	_Deliver(deliveries);
	return B_OK;
}

status_t HeadlessDisplay::Press(BPoint where, uint32 buttons)
{
	buttons &= kMouseButtons;
	// Rejected before anything is recorded, so a bad call moves neither the pointer nor the click
	// count.
	if (buttons == 0)
		return B_BAD_VALUE;
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		fPointer = where;
		const bigtime_t now = system_time();
		// Each press is compared with the one before it, not with the first of the series, so
		// three quick presses in one place count 1, 2, 3. A late or distant press starts again at
		// 1.
		const bool again = now - fLastPressTime < ClickSpeed() &&
			std::abs(where.x - fLastPressWhere.x) <= kDoubleClickDistance &&
			std::abs(where.y - fLastPressWhere.y) <= kDoubleClickDistance;
		fClicks = again ? fClicks + 1 : 1;
		fLastPressTime = now;
		fLastPressWhere = where;
		// Added before the message is built, so B_MOUSE_DOWN reports the new button among those
		// held.
		fButtons |= buttons;
		if (HostId id = _HostAt(where)) {
			// A press raises its window and makes it the active one, as a window manager does.
			if (fGrabHost == 0 && _TakesFocus(fHosts[id])) {
				auto position = std::find(fStack.begin(), fStack.end(), id);
				fStack.erase(position);
				fStack.insert(fStack.begin(), id);
				_Activate(id, deliveries);
			}
			// From here until the last button is released, moves and releases go to this host
			// wherever the pointer is, unless a menu is open.
			fGrabHost = id;
			deliveries.push_back({fHosts[id].description.target,
				_MouseMessage(B_MOUSE_DOWN, fHosts[id], where, fButtons)});
		}
	}
	_Deliver(deliveries);
	return B_OK;
}

status_t HeadlessDisplay::Release(BPoint where, uint32 buttons)
{
	buttons &= kMouseButtons;
	if (buttons == 0)
		return B_BAD_VALUE;
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		fPointer = where;
		// The opposite of a press: B_MOUSE_UP lists the buttons still held, without the one
		// released.
		fButtons &= ~buttons;
		if (HostId id = _HostAt(where)) {
			deliveries.push_back({fHosts[id].description.target,
				_MouseMessage(B_MOUSE_UP, fHosts[id], where, fButtons)});
		}
		// Cleared after _HostAt was asked, so the window that got the press also gets the release.
		// With two buttons down, releasing one keeps the grab.
		if (fButtons == 0)
			fGrabHost = 0;
	}
	_Deliver(deliveries);
	return B_OK;
}

status_t HeadlessDisplay::Key(const char* bytes, uint32 modifiers)
{
	const KeySym keysym = KeysymOfBytes(bytes);
	if (keysym == NoSymbol)
		return B_BAD_VALUE;
	const uint32 key = KeyCodeOf(keysym);
	// The key's character without modifiers: what its plain keysym gives.
	const std::string raw = KeyBytes(keysym, KeysymText(PlainKeysymOf(key, keysym)));
	// The cast to uint8 keeps a UTF-8 lead byte such as 0xC3 at 195 where char is signed, instead
	// of extending its sign through the upper bits.
	const uint32 rawChar = static_cast<uint8>(raw.empty() ? bytes[0] : raw[0]);
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		// With no window to take it the key goes nowhere, as a real one would.
		auto found = fHosts.find(_KeyHost());
		if (found == fHosts.end() || !found->second.shown)
			return B_OK;
		const BMessenger& target = found->second.description.target;
		// The modifiers passed in hold for this key alone; those set by HoldModifiers are added to
		// them.
		modifiers |= fModifiers;
		deliveries.push_back({target, KeyMessage(B_KEY_DOWN, bytes, key, rawChar, modifiers)});
		// Down and up are queued together under one lock, so both go to the same window even if
		// the first one makes it close or lose the focus.
		deliveries.push_back({target, KeyMessage(B_KEY_UP, bytes, key, rawChar, modifiers)});
	}
	_Deliver(deliveries);
	return B_OK;
}

HostId HeadlessDisplay::_KeyHost() const
{
	// An open menu takes every key.
	return fMenuGrabs.empty() ? fActiveHost : fMenuGrabs.back();
}

status_t HeadlessDisplay::HoldModifiers(uint32 modifiers)
{
	// Built afresh from the table, so a modifier missing from this call is let go, and bits the
	// table does not list are ignored.
	uint32 held = 0;
	for (const auto& key : kHeldModifierKeys) {
		if ((modifiers & key.modifier) != 0)
			held |= ModifierOfKey(key.keysym);
	}
	std::vector<Delivery> deliveries;
	{
		std::scoped_lock guard(fLock);
		// Asking for what is already held sends no message.
		if (held == fModifiers)
			return B_OK;
		auto found = fHosts.find(_KeyHost());
		if (found != fHosts.end() && found->second.shown) {
			deliveries.push_back(
				{found->second.description.target, ModifiersChangedMessage(held, fModifiers)});
		}
		// Set after the message is built, which needs both the old and the new modifiers, and set
		// even when no window is there to hear of it.
		fModifiers = held;
	}
	_Deliver(deliveries);
	return B_OK;
}

void HeadlessDisplay::GetKeyInfo(uint32* modifiers, uint8 keyStates[16])
{
	// Scripted keys are pressed and released within one call: between calls only the modifier
	// keys HoldModifiers holds are down.
	std::scoped_lock guard(fLock);
	if (modifiers != nullptr)
		*modifiers = fModifiers;
	if (keyStates == nullptr)
		return;
	// The caller's array must have 16 bytes, one bit for each key code from 0 to 127.
	memset(keyStates, 0, 16);
	for (const auto& key : kHeldModifierKeys) {
		// The first key of each byte is its highest bit: code 75 is byte 9, bit 0x80 >> 3 = 0x10.
		// The bounds below skip code 0 and keep the write inside the array.
		const uint32 code = KeyCodeOf(key.keysym);
		if ((fModifiers & key.modifier) != 0 && code > 0 && code < 128)
			keyStates[code / 8] |= static_cast<uint8>(0x80 >> (code % 8));
	}
}

} // namespace saffron::display

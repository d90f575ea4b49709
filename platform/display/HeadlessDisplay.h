// The virtual screen in memory: windows composited on demand, input injected by saffron::Desktop.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include <Message.h>
#include <String.h>

#include "Display.h"

namespace saffron::display {

class HeadlessDisplay : public Display {
public:
	// `width` x `height` pixels, filled with the desktop colour where no window is.
	HeadlessDisplay(int32 width, int32 height);
	~HeadlessDisplay() override;

	BRect Frame() override;
	color_space ColorSpace() override;
	DisplayKind Kind() const override { return DisplayKind::kHeadless; }

	HostId CreateHost(const HostSpec& description) override;
	void DestroyHost(HostId host) override;
	void SetHostFrame(HostId host, BRect frame) override;
	void SetHostTitle(HostId host, const char* title) override;
	void SetHostLook(HostId host, window_look look, window_feel feel, uint32 flags) override;
	void ShowHost(HostId host) override;
	void HideHost(HostId host) override;
	void RaiseHost(HostId host) override;
	void SetHostSizeLimits(
		HostId host, float minWidth, float maxWidth, float minHeight, float maxHeight) override;
	void MinimizeHost(HostId host, bool minimize) override;

	void Present(HostId host, const render::Surface& backing,
		const std::vector<render::IntRect>& dirty) override;
	status_t ReadScreen(render::Surface& target, const render::IntRect& area) override;
	void SetDragImage(const render::Surface* image, BPoint offset) override;
	void SetHostCursor(HostId host, const PointerShape& shape) override;
	void SetCursorHidden(bool hidden) override;
	bool GetShownCursor(PointerShape* shape) override;
	BMessenger HostTargetAt(BPoint where) override;
	void GetPointer(BPoint* where, uint32* buttons) override;
	void GetKeyInfo(uint32* modifiers, uint8 keyStates[16]) override;
	void WaitIdle() override;

	// Input is delivered at once, to the windows' messengers.
	status_t MovePointer(BPoint where) override;
	status_t Press(BPoint where, uint32 buttons) override;
	status_t Release(BPoint where, uint32 buttons) override;
	// One key pressed and released with `modifiers` held, to the active window; with no
	// window to take it the key goes nowhere, as a real one would.
	status_t Key(const char* bytes, uint32 modifiers) override;
	// The keys stay down between calls: input carries them and GetKeyInfo reports them.
	status_t HoldModifiers(uint32 modifiers) override;

	static const rgb_color kDesktopColor;

private:
	struct Host {
		HostSpec description;
		BString title;
		BRect frame;
		bool shown = false;
		// The host's own copy of the window's pixels, B_RGB32, as last presented.
		int32 width = 0;
		int32 height = 0;
		std::vector<uint32> pixels;
		PointerShape cursor;
	};

	struct Delivery {
		BMessenger target;
		BMessage message;
	};

	// The host that gets pointer input at `where`: the open menu that holds every input, else
	// the grabbing host, else the topmost there.
	HostId _HostAt(BPoint where);
	static bool _TakesFocus(const Host& host);
	// The frontmost shown host that takes the focus, or 0.
	HostId _FrontmostFocusable();
	// Makes `id` (0: none) the active host, telling the old one and the new one.
	void _Activate(HostId id, std::vector<Delivery>& deliveries);
	// The shown hosts over the desktop, front last, as 0xAARRGGBB values.
	void _ComposeInto(std::vector<uint32>& pixels, const render::IntRect& area);
	// The same into a 32-bit surface whose first pixel shows the screen's (left, top), opaque;
	// only its pixels that show the screen change.
	void _ComposeInto(render::Surface& target, int32 left, int32 top, int32 width, int32 height);
	// Lays the drag image over composed screen pixels inside `area`: `rowAt(y)` is screen row
	// y of them, from screen column `left` on.
	template <typename RowAt>
	void _ComposeDragImage(const render::IntRect& area, int32 left, RowAt rowAt) const;
	BMessage _MouseMessage(uint32 what, const Host& host, BPoint where, uint32 buttons) const;
	// The host that gets the keys: the last menu opened, else the active window; 0 for none.
	HostId _KeyHost() const;
	static void _Deliver(std::vector<Delivery>& deliveries);

	std::mutex fLock;
	int32 fWidth;
	int32 fHeight;
	HostId fNextHost;
	std::map<HostId, Host> fHosts;
	// Shown hosts, frontmost first.
	std::vector<HostId> fStack;
	BPoint fPointer;
	uint32 fButtons;
	bool fCursorHidden = false;
	// The host that got the press keeps the pointer until every button is released.
	HostId fGrabHost;
	// The window that gets the keys; B_WINDOW_ACTIVATED tells windows when this changes.
	HostId fActiveHost;
	// Whether the application was last told it is active (B_APP_ACTIVATED).
	bool fApplicationActive = false;
	// Shown menu hosts, the last shown last: it takes every pointer and key event.
	std::vector<HostId> fMenuGrabs;
	// The picture under the pointer while a message is dragged, 0xAARRGGBB; empty for none.
	std::vector<uint32> fDragImage;
	int32 fDragWidth = 0;
	int32 fDragHeight = 0;
	BPoint fDragOffset;
	// The modifiers of the keys HoldModifiers holds down, sides included.
	uint32 fModifiers = 0;
	bigtime_t fLastPressTime;
	BPoint fLastPressWhere;
	int32 fClicks;
};

} // namespace saffron::display

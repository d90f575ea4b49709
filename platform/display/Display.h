// The one interface between the kit and the outside world: the screen, window hosts, input.
#pragma once

#include <memory>
#include <vector>

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Messenger.h>
#include <Rect.h>

#include "PointerShape.h"
#include "Desktop.h"

namespace saffron::render {
class Surface;
struct IntRect;
} // namespace saffron::render

namespace saffron {
class ClipboardStore;
} // namespace saffron

namespace saffron::display {

// Identifies the native counterpart of one BWindow; 0 is no host.
typedef int32 HostId;

// The private feels of the windows that menus open in: borderless, above every other window,
// and, while shown, given every pointer and key event (the last shown of them, when several
// are). A drop-down menu hangs from a menu bar or a menu field; a pop-up menu opens anywhere.
inline constexpr window_feel kDropDownMenuFeel = static_cast<window_feel>(1025);
inline constexpr window_feel kPopUpMenuFeel = static_cast<window_feel>(1026);

inline bool IsMenuFeel(window_feel feel)
{
	return feel == kDropDownMenuFeel || feel == kPopUpMenuFeel;
}

struct HostSpec {
	// Screen coordinates, inclusive edges.
	BRect frame;
	const char* title = "";
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	uint32 flags = 0;
	// Where input for this host is posted (B_MOUSE_DOWN, B_KEY_DOWN, B_QUIT_REQUESTED ...), and
	// B_WINDOW_MOVED ("where") and B_WINDOW_RESIZED ("width", "height", int32) when the host
	// was moved or resized by someone other than the kit.
	BMessenger target;
};

// Windows call a display from their own threads with their own lock held; a display takes only
// its own lock inside these calls and never calls back into a window, so there are no lock-order
// cycles. Input reaches windows only as posted messages.
// The pixels of `surface` as 0xAARRGGBB values, row after row.
std::vector<uint32> ArgbPixels(const render::Surface& surface);

// B_APP_ACTIVATED with "active", which a display sends the application when the first of its
// windows becomes active, or the last active one stops being so; going from one of its windows
// to another tells it nothing.
BMessage AppActivatedMessage(bool active);

class Display {
public:
	virtual ~Display();

	// The process's display, made at first use: X11 when SAFFRON_DISPLAY=x11, or when it is unset
	// and DISPLAY is set; the headless virtual screen otherwise. When the X display cannot be
	// used (it cannot be opened, or has no true-colour visual of 15 bits or more) one line on
	// standard error says which; with SAFFRON_DISPLAY=x11 the process then ends with status 2,
	// else it goes on with the headless screen.
	static Display& Default();

	virtual BRect Frame() = 0;
	virtual color_space ColorSpace() = 0;
	virtual DisplayKind Kind() const = 0;

	virtual HostId CreateHost(const HostSpec& description) = 0;
	virtual void DestroyHost(HostId host) = 0;
	// Moves and resizes; `frame` is in screen coordinates.
	virtual void SetHostFrame(HostId host, BRect frame) = 0;
	virtual void SetHostTitle(HostId host, const char* title) = 0;
	// Gives the host another look, feel or flags, as HostSpec has them, shown or not.
	virtual void SetHostLook(HostId host, window_look look, window_feel feel, uint32 flags) = 0;
	// Puts the host on the workspaces `workspaces` has a bit for (the lowest, where the screen
	// shows a window on one or all), B_ALL_WORKSPACES on all; B_CURRENT_WORKSPACE leaves it.
	virtual void SetHostWorkspaces(HostId host, uint32 workspaces);
	virtual void ShowHost(HostId host) = 0;
	virtual void HideHost(HostId host) = 0;
	virtual void RaiseHost(HostId host) = 0;
	// The smallest and largest content size the user may give the host, as BRect widths and
	// heights (0 is one pixel).
	virtual void SetHostSizeLimits(
		HostId host, float minWidth, float maxWidth, float minHeight, float maxHeight) = 0;
	// Takes a shown host off the screen as the desktop minimizes windows, or brings it back.
	virtual void MinimizeHost(HostId host, bool minimize) = 0;

	// Copies the rectangles `dirty` (window coordinates) of a window's backing store to its host.
	virtual void Present(
		HostId host, const render::Surface& backing, const std::vector<render::IntRect>& dirty) = 0;

	// Copies the screen's pixels inside `area` (screen coordinates) into `target` from its
	// top-left corner, converting to the target's colour space; parts off the screen are left.
	virtual status_t ReadScreen(render::Surface& target, const render::IntRect& area) = 0;

	// The picture that follows the pointer while a message is dragged, over every window and
	// taking no input: `image` (copied; its alpha shows what lies beneath) with its top-left
	// corner `offset` up and left of the pointer. Null takes it away.
	virtual void SetDragImage(const render::Surface* image, BPoint offset) = 0;

	// Where input for the frontmost shown host of this process at `where` (screen coordinates)
	// goes, whatever holds the pointer now; an invalid messenger when there is none.
	virtual BMessenger HostTargetAt(BPoint where) = 0;

	// The pointer in screen coordinates and the buttons held (B_PRIMARY_MOUSE_BUTTON ...).
	virtual void GetPointer(BPoint* where, uint32* buttons) = 0;

	// The modifiers held (B_SHIFT_KEY ...) and the keys held, one bit per kit key code in
	// `keyStates`, as key_info has them.
	virtual void GetKeyInfo(uint32* modifiers, uint8 keyStates[16]) = 0;

	// Input as the user's devices would give it, for saffron::Desktop: `where` in screen
	// coordinates, `buttons` the kit's buttons, `bytes` one key's UTF-8 or key byte, pressed
	// with `modifiers` held. B_BAD_VALUE for no button or no key, B_NOT_SUPPORTED where the
	// display cannot inject input.
	virtual status_t MovePointer(BPoint where) = 0;
	virtual status_t Press(BPoint where, uint32 buttons) = 0;
	virtual status_t Release(BPoint where, uint32 buttons) = 0;
	virtual status_t Key(const char* bytes, uint32 modifiers) = 0;
	// Holds down the left key of each of Shift, Command, Control and Option in `modifiers`
	// and lets go of those it held that are not, until the next call: pointer and key input
	// meanwhile carries them, and the window with the keys hears B_MODIFIERS_CHANGED.
	virtual status_t HoldModifiers(uint32 modifiers) = 0;

	// Where the "system" clipboard lives: the display's own (the X11 CLIPBOARD selection),
	// or null to keep it in the process, as the headless display does.
	virtual ClipboardStore* SystemClipboard();
	// The pointer's look while it is over the host; every host starts with the system's
	// default. Hidden, the pointer shows nowhere until shown again.
	virtual void SetHostCursor(HostId host, const PointerShape& shape) = 0;
	virtual void SetCursorHidden(bool hidden) = 0;
	// The look of the pointer where it is now, over a host of this process or not (the
	// system's default then); false while it is hidden.
	virtual bool GetShownCursor(PointerShape* shape) = 0;

	// The workspaces the screen has and the one shown; the default is one, the first, which
	// no request changes.
	virtual int32 CountWorkspaces();
	virtual int32 CurrentWorkspace();
	virtual void SetWorkspaceCount(int32 count);
	virtual void ActivateWorkspace(int32 workspace);

	// Rings the display's bell; B_OK, or B_ERROR for a display without one (the default).
	virtual status_t Bell();

	// Returns once every input event the display has received has been posted to its window
	// and every request made of it has been carried out.
	virtual void WaitIdle() = 0;
};

} // namespace saffron::display

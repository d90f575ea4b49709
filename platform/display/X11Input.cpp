// Mouse and key messages from X events.
#include "X11Input.h"

#include <clocale>
#include <cstdlib>

#include <X11/Xutil.h>

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <OS.h>
#include <Point.h>

#include "ClickSpeed.h"
#include "KeyMessage.h"
#include "X11InputCodes.h"

namespace saffron::display {

X11Input::X11Input(::Display* display) :
	fInputMethod(nullptr),
	fLastPressTime(0),
	fLastPressX(0),
	fLastPressY(0),
	fClicks(0)
{
	// Dead keys and compose sequences come from the compose table of a UTF-8 locale; a program
	// that never set its locale runs in "C", whose table has none. The input method is opened
	// in C.UTF-8 then (or the user's locale), and the program's locale is put back.
	const char* current = setlocale(LC_CTYPE, nullptr);
	const std::string saved = current != nullptr ? current : "C";
	const bool plain = saved == "C" || saved == "POSIX";
	if (plain && setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
		setlocale(LC_CTYPE, "");
	// The input method of XMODIFIERS, or Xlib's own, which composes and gives UTF-8.
	XSetLocaleModifiers("");
	fInputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
	if (fInputMethod == nullptr) {
		XSetLocaleModifiers("@im=none");
		fInputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
	}
	if (plain)
		setlocale(LC_CTYPE, saved.c_str());
}

X11Input::~X11Input()
{
	if (fInputMethod != nullptr)
		XCloseIM(fInputMethod);
}

void X11Input::_MouseMessage(uint32 what, int x, int y, int rootX, int rootY, unsigned int state,
	uint32 buttons, BMessage* _message) const
{
	_message->MakeEmpty();
	_message->what = what;
	_message->AddInt64("when", system_time());
	_message->AddPoint("where", BPoint(x, y));
	_message->AddPoint("screen_where", BPoint(rootX, rootY));
	_message->AddInt32("buttons", static_cast<int32>(buttons));
	_message->AddInt32("modifiers", static_cast<int32>(_Modifiers(state)));
}

int32 X11Input::_CountClick(const XButtonEvent& event)
{
	const bool again = fClicks > 0 &&
		event.time - fLastPressTime < Time(ClickSpeed() / 1000) && // the server's milliseconds
		std::abs(event.x_root - fLastPressX) <= kDoubleClickDistance &&
		std::abs(event.y_root - fLastPressY) <= kDoubleClickDistance;
	fClicks = again ? fClicks + 1 : 1;
	fLastPressTime = event.time;
	fLastPressX = event.x_root;
	fLastPressY = event.y_root;
	return fClicks;
}

bool X11Input::PointerMessage(const XEvent& event, int width, int height, BMessage* _message)
{
	switch (event.type) {
	case ButtonPress: {
		const XButtonEvent& button = event.xbutton;
		float deltaX;
		float deltaY;
		if (WheelDelta(button.button, &deltaX, &deltaY)) {
			_message->MakeEmpty();
			_message->what = B_MOUSE_WHEEL_CHANGED;
			_message->AddInt64("when", system_time());
			_message->AddFloat("be:wheel_delta_x", deltaX);
			_message->AddFloat("be:wheel_delta_y", deltaY);
			// Where the pointer is, for the window to find the view under it.
			_message->AddPoint("where", BPoint(button.x, button.y));
			return true;
		}
		const uint32 pressed = KitButton(button.button);
		if (pressed == 0)
			return false;
		_MouseMessage(B_MOUSE_DOWN, button.x, button.y, button.x_root, button.y_root, button.state,
			KitButtons(button.state) | pressed, _message);
		_message->AddInt32("clicks", _CountClick(button));
		return true;
	}
	case ButtonRelease: {
		const XButtonEvent& button = event.xbutton;
		const uint32 released = KitButton(button.button);
		if (released == 0)
			return false;
		_MouseMessage(B_MOUSE_UP, button.x, button.y, button.x_root, button.y_root, button.state,
			KitButtons(button.state) & ~released, _message);
		return true;
	}
	case MotionNotify: {
		const XMotionEvent& motion = event.xmotion;
		_MouseMessage(B_MOUSE_MOVED, motion.x, motion.y, motion.x_root, motion.y_root, motion.state,
			KitButtons(motion.state), _message);
		return true;
	}
	case LeaveNotify: {
		// Tells the window the pointer has gone, so that its views see it leave. Leaving
		// because a grab begins or ends, or for a window mapped on top, moves nothing.
		const XCrossingEvent& crossing = event.xcrossing;
		const bool outside =
			crossing.x < 0 || crossing.y < 0 || crossing.x >= width || crossing.y >= height;
		if (crossing.mode != NotifyNormal || !outside)
			return false;
		_MouseMessage(B_MOUSE_MOVED, crossing.x, crossing.y, crossing.x_root, crossing.y_root,
			crossing.state, KitButtons(crossing.state), _message);
		return true;
	}
	default:
		return false;
	}
}

std::string X11Input::_PressBytes(XKeyEvent& event, XIC context, KeySym* _keysym)
{
	char buffer[64];
	if (context != nullptr) {
		Status status = 0;
		const int length =
			Xutf8LookupString(context, &event, buffer, sizeof(buffer), _keysym, &status);
		if (status == XLookupChars || status == XLookupBoth)
			return std::string(buffer, static_cast<size_t>(length));
		if (status == XLookupKeySym)
			return KeysymText(*_keysym);
		return std::string();
	}
	// Without an input method: the lookup's text is Latin-1, so only plain ASCII (control
	// characters included) is taken as it is; other characters come from the keysym.
	const int length = XLookupString(&event, buffer, sizeof(buffer), _keysym, nullptr);
	if (length == 1 && static_cast<unsigned char>(buffer[0]) < 0x80)
		return std::string(buffer, 1);
	return KeysymText(*_keysym);
}

uint32 X11Input::_HeldModifiers() const
{
	uint32 modifiers = 0;
	for (const auto& [keycode, bits] : fHeldModifierKeys)
		modifiers |= bits;
	return modifiers;
}

uint32 X11Input::_Modifiers(unsigned int state) const
{
	// The modifiers the event's state can tell; a held key's side counts only while its
	// modifier is among them, since a key let go while another program had the keyboard stays
	// in the table.
	constexpr uint32 kStateModifiers = B_SHIFT_KEY | B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY;
	const uint32 fromState = static_cast<uint32>(KitModifiers(state));
	uint32 modifiers = fromState;
	for (const auto& [keycode, bits] : fHeldModifierKeys) {
		const uint32 general = bits & kStateModifiers;
		if (general == 0 || (fromState & general) != 0)
			modifiers |= bits;
	}
	return modifiers;
}

void X11Input::KeyMessages(XKeyEvent& event, XIC context, std::vector<BMessage>* _messages)
{
	const KeySym plain = XLookupKeysym(&event, 0);
	const uint32 key = KeyCodeOf(plain);
	const uint32 stateModifiers = static_cast<uint32>(KitModifiers(event.state));
	const bool press = event.type == KeyPress;

	if (const uint32 bits = ModifierOfKey(plain)) {
		const uint32 before = stateModifiers | _HeldModifiers();
		if (press)
			fHeldModifierKeys[event.keycode] = bits;
		else
			fHeldModifierKeys.erase(event.keycode);
		const uint32 after = (press ? stateModifiers : stateModifiers & ~bits) | _HeldModifiers();
		if (after != before)
			_messages->push_back(ModifiersChangedMessage(after, before));
		return;
	}
	const uint32 modifiers = _Modifiers(event.state);

	if (!press) {
		auto held = fHeldKeys.find(event.keycode);
		if (held == fHeldKeys.end())
			return;
		const HeldKey released = held->second;
		fHeldKeys.erase(held);
		if (released.bytes.empty())
			_messages->push_back(UnmappedKeyMessage(B_UNMAPPED_KEY_UP, key, modifiers));
		else {
			_messages->push_back(KeyMessage(
				B_KEY_UP, released.bytes.c_str(), released.key, released.rawChar, modifiers));
		}
		return;
	}

	// With Control held (the kit's Command key) the key gives its own character, not a control
	// code, so that shortcuts see "c" for Command+C.
	XKeyEvent lookup = event;
	lookup.state &= ~static_cast<unsigned int>(ControlMask);
	KeySym keysym = NoSymbol;
	const std::string text = _PressBytes(lookup, context, &keysym);
	if (keysym == NoSymbol && text.empty()) {
		// Kept by the input method: a step of a composed character.
		return;
	}
	const std::string bytes = KeyBytes(keysym, text);
	const bool mapped = !bytes.empty() && bytes[0] != '\0';
	const std::string raw = KeyBytes(plain, KeysymText(plain));
	const uint32 rawChar = raw.size() == 1 ? static_cast<uint8>(raw[0]) : 0;
	int32 repeats = 0;
	if (event.keycode != 0) {
		auto held = fHeldKeys.find(event.keycode);
		if (held != fHeldKeys.end())
			repeats = ++held->second.repeats;
		else
			fHeldKeys[event.keycode] = HeldKey{mapped ? bytes : std::string(), key, rawChar, 0};
	}
	if (!mapped) {
		if (repeats == 0)
			_messages->push_back(UnmappedKeyMessage(B_UNMAPPED_KEY_DOWN, key, modifiers));
		return;
	}
	_messages->push_back(KeyMessage(B_KEY_DOWN, bytes.c_str(), key, rawChar, modifiers, repeats));
	// Text an input method commits comes without a key of its own, and no release follows.
	if (event.keycode == 0)
		_messages->push_back(KeyMessage(B_KEY_UP, bytes.c_str(), key, rawChar, modifiers));
}

} // namespace saffron::display

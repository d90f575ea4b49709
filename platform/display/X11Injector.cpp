// Injecting pointer moves, buttons and keys with XTEST, binding spare key codes when needed.
#include "X11Injector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <InterfaceDefs.h>

#include "X11InputCodes.h"

namespace saffron::display {

namespace {

// The keys whose bytes are the kit's codes rather than characters.
constexpr KeySym kNamedKeys[] = {XK_Return, XK_BackSpace, XK_Tab, XK_Escape, XK_Left, XK_Right,
	XK_Up, XK_Down, XK_Insert, XK_Delete, XK_Home, XK_End, XK_Page_Up, XK_Page_Down};

// The code point of `bytes` when they are exactly one character of UTF-8, else -1.
int32 SingleCodePoint(const char* bytes)
{
	const auto* text = reinterpret_cast<const unsigned char*>(bytes);
	const size_t length = strlen(bytes);
	int32 codePoint;
	size_t size;
	if (text[0] < 0x80) {
		codePoint = text[0];
		size = 1;
	} else if ((text[0] & 0xe0) == 0xc0) {
		codePoint = text[0] & 0x1f;
		size = 2;
	} else if ((text[0] & 0xf0) == 0xe0) {
		codePoint = text[0] & 0x0f;
		size = 3;
	} else if ((text[0] & 0xf8) == 0xf0) {
		codePoint = text[0] & 0x07;
		size = 4;
	} else {
		return -1;
	}
	if (length != size)
		return -1;
	for (size_t i = 1; i < size; i++) {
		if ((text[i] & 0xc0) != 0x80)
			return -1;
		codePoint = (codePoint << 6) | (text[i] & 0x3f);
	}
	return codePoint;
}

// The keysym that gives `bytes` (one key's), or NoSymbol.
KeySym KeysymFor(const char* bytes)
{
	if (bytes[0] != '\0' && bytes[1] == '\0') {
		for (KeySym keysym : kNamedKeys) {
			if (KeyBytes(keysym, "") == bytes)
				return keysym;
		}
	}
	const int32 codePoint = SingleCodePoint(bytes);
	if (codePoint < 0x20 || codePoint == 0x7f || (codePoint >= 0x80 && codePoint < 0xa0) ||
		codePoint > 0x10ffff) {
		return NoSymbol;
	}
	if (codePoint <= 0xff)
		return static_cast<KeySym>(codePoint);
	return static_cast<KeySym>(0x1000000 + codePoint);
}

// The X button numbers of the kit's buttons.
constexpr struct {
	uint32 kit;
	unsigned int x;
} kButtons[] = {{B_PRIMARY_MOUSE_BUTTON, Button1}, {B_SECONDARY_MOUSE_BUTTON, Button3},
	{B_TERTIARY_MOUSE_BUTTON, Button2}};

// The server's keyboard mapping as it is now: the keysyms of each key code, by level.
class KeyboardMap {
public:
	explicit KeyboardMap(::Display* display)
	{
		XDisplayKeycodes(display, &fMinCode, &fMaxCode);
		fMap = XGetKeyboardMapping(
			display, static_cast<KeyCode>(fMinCode), fMaxCode - fMinCode + 1, &fLevels);
	}
	~KeyboardMap()
	{
		if (fMap != nullptr)
			XFree(fMap);
	}
	KeyboardMap(const KeyboardMap&) = delete;
	KeyboardMap& operator=(const KeyboardMap&) = delete;

	bool IsValid() const { return fMap != nullptr; }
	int MinCode() const { return fMinCode; }
	int MaxCode() const { return fMaxCode; }
	int Levels() const { return fLevels; }
	KeySym At(int code, int level) const { return fMap[(code - fMinCode) * fLevels + level]; }

private:
	int fMinCode = 0;
	int fMaxCode = 0;
	int fLevels = 0;
	KeySym* fMap = nullptr;
};

} // namespace

std::unique_ptr<X11Injector> X11Injector::Open(::Display* display, int screen)
{
	int eventBase;
	int errorBase;
	int major;
	int minor;
	if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
		return nullptr;
	return std::unique_ptr<X11Injector>(new X11Injector(display, screen));
}

X11Injector::X11Injector(::Display* display, int screen) :
	fDisplay(display),
	fScreen(screen)
{
}

X11Injector::~X11Injector()
{
	for (KeyCode code : fHeldModifiers)
		XTestFakeKeyEvent(fDisplay, code, False, CurrentTime);
	KeySym none[2] = {NoSymbol, NoSymbol};
	for (const auto& [keysym, code] : fBound)
		XChangeKeyboardMapping(fDisplay, code, 2, none, 1);
	if (!fBound.empty() || !fHeldModifiers.empty())
		XSync(fDisplay, False);
}

void X11Injector::MovePointer(BPoint where)
{
	XTestFakeMotionEvent(fDisplay, fScreen, static_cast<int>(std::floor(where.x)),
		static_cast<int>(std::floor(where.y)), CurrentTime);
}

status_t X11Injector::Buttons(BPoint where, uint32 buttons, bool press)
{
	bool any = false;
	for (const auto& button : kButtons)
		any = any || (buttons & button.kit) != 0;
	if (!any)
		return B_BAD_VALUE;
	MovePointer(where);
	for (const auto& button : kButtons) {
		if ((buttons & button.kit) != 0)
			XTestFakeButtonEvent(fDisplay, button.x, press ? True : False, CurrentTime);
	}
	return B_OK;
}

bool X11Injector::_FindKey(KeySym keysym, KeyCode* _code, bool* _shifted)
{
	auto bound = fBound.find(keysym);
	if (bound != fBound.end()) {
		*_code = bound->second;
		*_shifted = false;
		return true;
	}
	const KeyboardMap map(fDisplay);
	if (!map.IsValid())
		return false;
	// The first level needs no modifier, the second Shift; others need modifiers whose keys
	// differ between keyboards, so a character only there is bound to a spare code instead.
	for (int level = 0; level < std::min(map.Levels(), 2); level++) {
		for (int code = map.MinCode(); code <= map.MaxCode(); code++) {
			if (map.At(code, level) == keysym) {
				*_code = static_cast<KeyCode>(code);
				*_shifted = level == 1;
				return true;
			}
		}
	}
	return false;
}

bool X11Injector::_BindKey(KeySym keysym, KeyCode* _code)
{
	int spare = 0;
	{
		const KeyboardMap map(fDisplay);
		if (!map.IsValid())
			return false;
		// From the top: the low codes are the keyboard's own keys.
		for (int code = map.MaxCode(); code >= map.MinCode() && spare == 0; code--) {
			bool unused = true;
			for (int level = 0; level < map.Levels(); level++)
				unused = unused && map.At(code, level) == NoSymbol;
			if (unused)
				spare = code;
		}
	}
	if (spare == 0)
		return false;
	// The same symbol on both levels, so that a held Shift changes nothing.
	KeySym symbols[2] = {keysym, keysym};
	XChangeKeyboardMapping(fDisplay, spare, 2, symbols, 1);
	XSync(fDisplay, False);
	fBound[keysym] = static_cast<KeyCode>(spare);
	*_code = static_cast<KeyCode>(spare);
	return true;
}

status_t X11Injector::Key(const char* bytes, uint32 modifiers)
{
	if (bytes == nullptr || *bytes == '\0')
		return B_BAD_VALUE;
	const KeySym keysym = KeysymFor(bytes);
	if (keysym == NoSymbol)
		return B_BAD_VALUE;
	KeyCode code = 0;
	bool shifted = false;
	if (!_FindKey(keysym, &code, &shifted)) {
		if (!_BindKey(keysym, &code))
			return B_NOT_SUPPORTED;
		shifted = false;
	}
	if (shifted)
		modifiers |= B_SHIFT_KEY;
	std::vector<KeyCode> held;
	if (!_ModifierKeys(modifiers, &held))
		return B_NOT_SUPPORTED;
	// Keys HoldModifiers holds are down already, and stay so.
	std::erase_if(held, [this](KeyCode modifierCode) {
		return std::find(fHeldModifiers.begin(), fHeldModifiers.end(), modifierCode) !=
			fHeldModifiers.end();
	});
	for (KeyCode modifierCode : held)
		XTestFakeKeyEvent(fDisplay, modifierCode, True, CurrentTime);
	XTestFakeKeyEvent(fDisplay, code, True, CurrentTime);
	XTestFakeKeyEvent(fDisplay, code, False, CurrentTime);
	for (auto modifierCode = held.rbegin(); modifierCode != held.rend(); ++modifierCode)
		XTestFakeKeyEvent(fDisplay, *modifierCode, False, CurrentTime);
	return B_OK;
}

bool X11Injector::_ModifierKeys(uint32 modifiers, std::vector<KeyCode>* _codes)
{
	// The left key of each modifier asked for, found through the one table of modifier keys.
	for (KeySym modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L, XK_Super_L}) {
		const uint32 bits =
			ModifierOfKey(modifier) & (B_SHIFT_KEY | B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY);
		if ((modifiers & bits) == 0)
			continue;
		const KeyCode code = XKeysymToKeycode(fDisplay, modifier);
		if (code == 0)
			return false;
		_codes->push_back(code);
	}
	return true;
}

status_t X11Injector::HoldModifiers(uint32 modifiers)
{
	std::vector<KeyCode> wanted;
	if (!_ModifierKeys(modifiers, &wanted))
		return B_NOT_SUPPORTED;
	for (KeyCode code : fHeldModifiers) {
		if (std::find(wanted.begin(), wanted.end(), code) == wanted.end())
			XTestFakeKeyEvent(fDisplay, code, False, CurrentTime);
	}
	for (KeyCode code : wanted) {
		if (std::find(fHeldModifiers.begin(), fHeldModifiers.end(), code) == fHeldModifiers.end())
			XTestFakeKeyEvent(fDisplay, code, True, CurrentTime);
	}
	fHeldModifiers = std::move(wanted);
	return B_OK;
}

} // namespace saffron::display

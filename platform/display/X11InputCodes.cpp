// The kit's codes for X buttons, modifiers and keys.
#include "X11InputCodes.h"

#include <X11/keysym.h>

#include <InterfaceDefs.h>

namespace saffron::display {

namespace {

void AppendUtf8(std::string& text, uint32 codePoint)
{
	if (codePoint < 0x80) {
		text += static_cast<char>(codePoint);
	} else if (codePoint < 0x800) {
		text += static_cast<char>(0xc0 | (codePoint >> 6));
		text += static_cast<char>(0x80 | (codePoint & 0x3f));
	} else if (codePoint < 0x10000) {
		text += static_cast<char>(0xe0 | (codePoint >> 12));
		text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
		text += static_cast<char>(0x80 | (codePoint & 0x3f));
	} else {
		text += static_cast<char>(0xf0 | (codePoint >> 18));
		text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f));
		text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
		text += static_cast<char>(0x80 | (codePoint & 0x3f));
	}
}

// The kit's code for a key it names, or 0.
char NamedKey(KeySym keysym)
{
	switch (keysym) {
	case XK_Return:
	case XK_KP_Enter:
	case XK_ISO_Enter:
		return B_ENTER;
	case XK_BackSpace:
		return B_BACKSPACE;
	case XK_Tab:
	case XK_KP_Tab:
	case XK_ISO_Left_Tab:
		return B_TAB;
	case XK_Escape:
		return B_ESCAPE;
	case XK_Left:
	case XK_KP_Left:
		return B_LEFT_ARROW;
	case XK_Right:
	case XK_KP_Right:
		return B_RIGHT_ARROW;
	case XK_Up:
	case XK_KP_Up:
		return B_UP_ARROW;
	case XK_Down:
	case XK_KP_Down:
		return B_DOWN_ARROW;
	case XK_Insert:
	case XK_KP_Insert:
		return B_INSERT;
	case XK_Delete:
	case XK_KP_Delete:
		return B_DELETE;
	case XK_Home:
	case XK_KP_Home:
		return B_HOME;
	case XK_End:
	case XK_KP_End:
		return B_END;
	case XK_Page_Up:
	case XK_KP_Page_Up:
		return B_PAGE_UP;
	case XK_Page_Down:
	case XK_KP_Page_Down:
		return B_PAGE_DOWN;
	default:
		break;
	}
	if (keysym >= XK_F1 && keysym <= XK_F35)
		return B_FUNCTION_KEY;
	return 0;
}

} // namespace

uint32 KitButton(unsigned int xButton)
{
	switch (xButton) {
	case Button1:
		return B_PRIMARY_MOUSE_BUTTON;
	case Button2:
		return B_TERTIARY_MOUSE_BUTTON;
	case Button3:
		return B_SECONDARY_MOUSE_BUTTON;
	default:
		return 0;
	}
}

uint32 KitButtons(unsigned int state)
{
	uint32 buttons = 0;
	if ((state & Button1Mask) != 0)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if ((state & Button2Mask) != 0)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	if ((state & Button3Mask) != 0)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	return buttons;
}

int32 KitModifiers(unsigned int state)
{
	int32 modifiers = 0;
	if ((state & ShiftMask) != 0)
		modifiers |= B_SHIFT_KEY;
	if ((state & ControlMask) != 0)
		modifiers |= B_CONTROL_KEY;
	if ((state & Mod1Mask) != 0)
		modifiers |= B_COMMAND_KEY;
	if ((state & LockMask) != 0)
		modifiers |= B_CAPS_LOCK;
	if ((state & Mod4Mask) != 0)
		modifiers |= B_OPTION_KEY;
	return modifiers;
}

bool WheelDelta(unsigned int xButton, float* _deltaX, float* _deltaY)
{
	*_deltaX = 0;
	*_deltaY = 0;
	switch (xButton) {
	case Button4:
		*_deltaY = -1;
		return true;
	case Button5:
		*_deltaY = 1;
		return true;
	case 6:
		*_deltaX = -1;
		return true;
	case 7:
		*_deltaX = 1;
		return true;
	default:
		return false;
	}
}

std::string KeysymText(KeySym keysym)
{
	std::string text;
	if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
		AppendUtf8(text, static_cast<uint32>(keysym));
	else if (keysym >= 0x1000100 && keysym <= 0x110ffff)
		AppendUtf8(text, static_cast<uint32>(keysym - 0x1000000));
	return text;
}

std::string KeyBytes(KeySym keysym, const std::string& text)
{
	if (const char code = NamedKey(keysym))
		return std::string(1, code);
	return text;
}

} // namespace saffron::display

// The keyboard as an application asks about it: the modifiers and keys held, the focus colour.
#include <InterfaceDefs.h>

#include "display/Display.h"

uint32 modifiers()
{
	uint32 held = 0;
	saffron::display::Display::Default().GetKeyInfo(&held, nullptr);
	return held;
}

status_t get_key_info(key_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	saffron::display::Display::Default().GetKeyInfo(&info->modifiers, info->key_states);
	return B_OK;
}

rgb_color keyboard_navigation_color()
{
	return rgb_color{0, 0, 229, 255};
}

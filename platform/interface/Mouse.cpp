// The mouse settings applications read and set: the double-click interval.
#include <InterfaceDefs.h>

#include "display/ClickSpeed.h"

status_t get_click_speed(bigtime_t* interval)
{
	if (interval == nullptr)
		return B_BAD_VALUE;
	*interval = saffron::display::ClickSpeed();
	return B_OK;
}

status_t set_click_speed(bigtime_t interval)
{
	return saffron::display::SetClickSpeed(interval);
}

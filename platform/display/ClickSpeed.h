// How close in time two presses make a double click: one setting for every display.
#pragma once

#include <SupportDefs.h>

namespace saffron::display {

// Two presses of a button this close in place make a double click.
inline constexpr int32 kDoubleClickDistance = 4;

// 500 ms unless set; the setting is this process's own.
bigtime_t ClickSpeed();
// B_BAD_VALUE for an interval that is not positive.
status_t SetClickSpeed(bigtime_t interval);

} // namespace saffron::display

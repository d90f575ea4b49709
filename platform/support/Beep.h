// The system beep.
#pragma once

#include <SupportDefs.h>

// Rings the bell: the X display's bell when the program uses an X11 display, else the bell of
// the terminal the program runs in (its standard error when that is a terminal, else its
// controlling terminal). B_OK once the bell was rung; B_ERROR when there is neither (the
// headless display has no sound), and nothing happened.
_EXPORT status_t beep();

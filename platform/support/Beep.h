// The system beep.
#pragma once

#include <SupportDefs.h>

// Rings the bell: the X display's bell when the program uses an X11 display, else the bell of
// the terminal the program runs in (its standard error when that is a terminal, else its
// controlling terminal). B_OK once the bell was rung; B_ERROR when there is neither (the
// headless display has no sound), and nothing happened.
_EXPORT status_t beep();
// Plays the sound chosen for the named event. There is no table of event sounds on Linux, so
// every event sounds as beep() does, with its result; B_BAD_VALUE, and nothing rung, for a null
// or empty name.
_EXPORT status_t system_beep(const char* eventName);
// Makes an event known where users choose the events' sounds. With no such table on Linux every
// event is known already, so only the name is checked: B_OK, or B_BAD_VALUE for a null or empty
// name. `flags` are kept for compatibility.
_EXPORT status_t add_system_beep_event(const char* eventName, uint32 flags = 0);

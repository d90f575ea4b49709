// The translation kit's error codes.
#pragma once

#include <SupportDefs.h>

enum {
	// No translator reads the stream, or none writes the type asked.
	B_NO_TRANSLATOR = B_TRANSLATION_ERROR_BASE,
	// The stream claims a format it then breaks.
	B_ILLEGAL_DATA,
	B_NOT_INITIALIZED,
};

// The MIME header applications include: BMimeType, and the sizes of the platform's icons.
#pragma once

#include <MimeType.h>

enum icon_size {
	B_LARGE_ICON = 32,
	B_MINI_ICON = 16,
};

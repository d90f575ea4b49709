// Test helpers: the headless desktop's own colour and single pixels read back from the screen.
#pragma once

#include <GraphicsDefs.h>
#include <display/Desktop.h>

#include "common/DesktopTesting.h"

namespace saffron::test {

// What the headless screen shows where no window is.
constexpr rgb_color kDesktopColor = {51, 102, 152, 255};

// The screen's pixel at (x, y), read once the kit is idle.
inline rgb_color ScreenPixel(float x, float y)
{
	saffron::Desktop::WaitIdle();
	return ReadScreen(BRect(x, y, x, y)).At(0, 0);
}

} // namespace saffron::test

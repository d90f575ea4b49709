// Test helper: a part of the screen saved as a PNG in the build tree, for the pictures the
// documentation shows.
#pragma once

#include <string>

#include <Bitmap.h>
#include <display/Desktop.h>
#include <render/PngFile.h>
#include <render/Surface.h>

namespace saffron::test {

// Reads `area` (screen coordinates) once the desktop is idle and writes it to `name` in the
// build folder, where the test leaves a fresh copy on every run.
inline status_t SaveScreenPicture(BRect area, const char* name)
{
	saffron::Desktop::WaitIdle();
	BBitmap screen(area.OffsetToCopy(0, 0), B_RGB32);
	const status_t read = saffron::Desktop::ReadScreen(&screen, area);
	if (read != B_OK)
		return read;
	saffron::render::Surface pixels(screen.Bits(), screen.Bounds().IntegerWidth() + 1,
		screen.Bounds().IntegerHeight() + 1, screen.BytesPerRow(), B_RGB32);
	const std::string path = std::string(SAFFRON_BINARY_DIR) + "/" + name;
	return saffron::render::PngFile::Write(
		pixels, path.c_str(), saffron::render::PngFile::Channels::kRgb);
}

} // namespace saffron::test

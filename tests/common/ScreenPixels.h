// Test helper: colours read back from the headless screen, one pixel or a whole area.
#pragma once

#include <cstdlib>
#include <ostream>
#include <vector>

#include <Bitmap.h>
#include <Rect.h>
#include <display/Desktop.h>

namespace saffron::test {

struct Rgb {
	int red;
	int green;
	int blue;

	bool operator==(const Rgb& other) const = default;

	// Every channel within `tolerance` of `other`'s.
	bool IsNear(const Rgb& other, int tolerance) const
	{
		return std::abs(red - other.red) <= tolerance &&
			std::abs(green - other.green) <= tolerance && std::abs(blue - other.blue) <= tolerance;
	}
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& color)
{
	return out << "(" << color.red << ", " << color.green << ", " << color.blue << ")";
}

// The headless desktop's colour where no window is.
constexpr Rgb kDesktopColor = {51, 102, 152};

// The screen's pixels inside `area` (screen coordinates, whole pixels), row by row, read once
// the kit is idle.
class ScreenArea {
public:
	explicit ScreenArea(BRect area) :
		fWidth(area.IntegerWidth() + 1),
		fBitmap(area.OffsetToCopy(0, 0), B_RGB32)
	{
		saffron::Desktop::WaitIdle();
		fStatus = saffron::Desktop::ReadScreen(&fBitmap, area);
	}

	status_t Status() const { return fStatus; }

	// (x, y) from the area's top-left corner.
	Rgb At(int32 x, int32 y) const
	{
		const uint8* row = static_cast<const uint8*>(fBitmap.Bits()) + y * fBitmap.BytesPerRow();
		return Rgb{row[x * 4 + 2], row[x * 4 + 1], row[x * 4]};
	}

	std::vector<Rgb> Pixels() const
	{
		std::vector<Rgb> pixels;
		const int32 height = fBitmap.Bounds().IntegerHeight() + 1;
		for (int32 y = 0; y < height; y++) {
			for (int32 x = 0; x < fWidth; x++)
				pixels.push_back(At(x, y));
		}
		return pixels;
	}

private:
	int32 fWidth;
	BBitmap fBitmap;
	status_t fStatus;
};

// The screen's pixel at (x, y).
inline Rgb ScreenPixel(float x, float y)
{
	return ScreenArea(BRect(x, y, x, y)).At(0, 0);
}

} // namespace saffron::test

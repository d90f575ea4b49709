// A width and height for layouts, in the same units as a BRect's Width() and Height().
#pragma once

#include <SupportDefs.h>

// A dimension nobody has given: layouts compose it from what they know.
constexpr float B_SIZE_UNSET = -2;
// A dimension that may grow without bound.
constexpr float B_SIZE_UNLIMITED = 1024 * 1024 * 1024;

// Like a BRect's width, a BSize counts one pixel less than the pixels it covers: BSize(9, 9) is
// 10 x 10 pixels. Either dimension may be B_SIZE_UNSET.
class _EXPORT BSize {
public:
	float width;
	float height;

	constexpr BSize() :
		width(B_SIZE_UNSET),
		height(B_SIZE_UNSET)
	{
	}
	constexpr BSize(float width, float height) :
		width(width),
		height(height)
	{
	}

	float Width() const { return width; }
	float Height() const { return height; }
	void Set(float newWidth, float newHeight)
	{
		width = newWidth;
		height = newHeight;
	}
	void SetWidth(float newWidth) { width = newWidth; }
	void SetHeight(float newHeight) { height = newHeight; }
	// The dimensions rounded down to whole pixels.
	int32 IntegerWidth() const { return static_cast<int32>(width); }
	int32 IntegerHeight() const { return static_cast<int32>(height); }
	bool IsWidthSet() const { return width != B_SIZE_UNSET; }
	bool IsHeightSet() const { return height != B_SIZE_UNSET; }

	bool operator==(const BSize& other) const
	{
		return width == other.width && height == other.height;
	}
	bool operator!=(const BSize& other) const { return !(*this == other); }
};

// Rectangles.
#include "Rect.h"

#include <cmath>
#include <cstdio>

// Prints rectangles and rounds their widths and heights up to whole numbers, so 9.2 becomes 10.
void BRect::PrintToStream() const
{
	printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
}

int32 BRect::IntegerWidth() const
{
	return static_cast<int32>(std::ceil(right - left));
}

int32 BRect::IntegerHeight() const
{
	return static_cast<int32>(std::ceil(bottom - top));
}

// BLayoutUtils: saturating sums, composed sizes and alignment in a frame.
#include "LayoutUtils.h"

#include <algorithm>

#include <View.h>

#include "ViewPrivate.h"

// Does arithmetic on sizes where a dimension d covers d + 1 pixels, so joining two adds one and
// taking one away subtracts one more. Sums stop at B_SIZE_UNLIMITED, and the three-part forms go
// through the two-part ones, so the limit holds at each step. The alignment functions place a
// rectangle by a fraction of the spare room, with the offset cut to a whole number.
float BLayoutUtils::AddDistances(float a, float b)
{
	const float sum = a + b;
	return sum >= B_SIZE_UNLIMITED ? B_SIZE_UNLIMITED : sum;
}

float BLayoutUtils::AddDistances(float a, float b, float c)
{
	return AddDistances(AddDistances(a, b), c);
}

int32 BLayoutUtils::AddSizesInt32(int32 a, int32 b)
{
	// Summed in 64 bits, so that two large sizes cannot overflow before the limit is applied.
	// Sizes 9 and 19 cover 10 and 20 pixels, 30 together, which is size 29.
	const int64 sum = static_cast<int64>(a) + b + 1;
	return sum >= static_cast<int64>(B_SIZE_UNLIMITED) ? static_cast<int32>(B_SIZE_UNLIMITED)
													   : static_cast<int32>(sum);
}

float BLayoutUtils::AddSizesFloat(float a, float b)
{
	return AddDistances(a, b + 1);
}

float BLayoutUtils::AddSizesFloat(float a, float b, float c)
{
	return AddSizesFloat(AddSizesFloat(a, b), c);
}

float BLayoutUtils::SubtractSizesFloat(float a, float b)
{
	// Unlimited stays unlimited whatever is taken away. Otherwise 29 less 9 is 19, the size of the
	// 20 pixels that remain.
	if (a >= B_SIZE_UNLIMITED)
		return B_SIZE_UNLIMITED;
	return a - b - 1;
}

void BLayoutUtils::FixSizeConstraints(float& min, float& max, float& preferred)
{
	// max is raised first because std::clamp needs its lower bound not to exceed its upper one:
	// min 50, max 30 and preferred 10 all end as 50.
	max = std::max(min, max);
	preferred = std::clamp(preferred, min, max);
}

void BLayoutUtils::FixSizeConstraints(BSize& min, BSize& max, BSize& preferred)
{
	FixSizeConstraints(min.width, max.width, preferred.width);
	FixSizeConstraints(min.height, max.height, preferred.height);
}

BSize BLayoutUtils::ComposeSize(BSize size, BSize layoutSize)
{
	if (!size.IsWidthSet())
		size.width = layoutSize.width;
	if (!size.IsHeightSet())
		size.height = layoutSize.height;
	return size;
}

BAlignment BLayoutUtils::ComposeAlignment(BAlignment alignment, BAlignment layoutAlignment)
{
	if (!alignment.IsHorizontalSet())
		alignment.horizontal = layoutAlignment.horizontal;
	if (!alignment.IsVerticalSet())
		alignment.vertical = layoutAlignment.vertical;
	return alignment;
}

BRect BLayoutUtils::AlignInFrame(BRect frame, BSize maxSize, BAlignment alignment)
{
	// In a frame from 0 to 99, a maximum width of 49 at relative position 0.5 moves left by 25 and
	// ends at 74.
	if (alignment.horizontal != B_ALIGN_USE_FULL_WIDTH && maxSize.width < frame.Width()) {
		frame.left +=
			static_cast<int32>((frame.Width() - maxSize.width) * alignment.RelativeHorizontal());
		frame.right = frame.left + maxSize.width;
	}
	if (alignment.vertical != B_ALIGN_USE_FULL_HEIGHT && maxSize.height < frame.Height()) {
		frame.top +=
			static_cast<int32>((frame.Height() - maxSize.height) * alignment.RelativeVertical());
		frame.bottom = frame.top + maxSize.height;
	}
	return frame;
}

void BLayoutUtils::AlignInFrame(BView* view, BRect frame)
{
	if (view == nullptr)
		return;
	BSize maxSize = view->MaxSize();
	const BAlignment alignment = view->LayoutAlignment();
	if (view->HasHeightForWidth()) {
		// The height may depend on the width the frame leaves.
		const BRect placed = AlignInFrame(frame, BSize(maxSize.width, frame.Height()), alignment);
		float heightMax = maxSize.height;
		view->GetHeightForWidth(placed.Width(), nullptr, &heightMax, nullptr);
		maxSize.height = heightMax;
	}
	saffron::LayoutAccess::SetFrame(view, AlignInFrame(frame, maxSize, alignment));
}

BRect BLayoutUtils::AlignOnRect(BRect rect, BRect frame, BAlignment alignment)
{
	rect.OffsetTo(frame.left +
			static_cast<int32>((frame.Width() - rect.Width()) * alignment.RelativeHorizontal()),
		frame.top +
			static_cast<int32>((frame.Height() - rect.Height()) * alignment.RelativeVertical()));
	return rect;
}

BRect BLayoutUtils::MoveIntoFrame(BRect rect, BSize frameSize)
{
	BPoint leftTop = rect.LeftTop();
	// The outer max wins, so a rectangle larger than the frame starts at 0 and overhangs on the
	// right or at the bottom.
	leftTop.x = std::max(0.0f, std::min(leftTop.x, frameSize.width - rect.Width()));
	leftTop.y = std::max(0.0f, std::min(leftTop.y, frameSize.height - rect.Height()));
	return rect.OffsetToCopy(leftTop);
}

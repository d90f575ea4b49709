// Arithmetic layouts share: sums of distances that saturate at B_SIZE_UNLIMITED, explicit sizes
// and alignments composed over computed ones, and a size aligned in a frame.
#pragma once

#include <Alignment.h>
#include <Rect.h>
#include <Size.h>

class BView;

class _EXPORT BLayoutUtils {
public:
	// Sums of distances, none beyond B_SIZE_UNLIMITED.
	static float AddDistances(float a, float b);
	static float AddDistances(float a, float b, float c);
	// Sizes in the BSize sense (one less than the pixels): a + b is their pixels laid end to
	// end, less one.
	static int32 AddSizesInt32(int32 a, int32 b);
	static float AddSizesFloat(float a, float b);
	static float AddSizesFloat(float a, float b, float c);
	static float SubtractSizesFloat(float a, float b);

	// Makes min <= preferred <= max, raising max and then preferred where they are too small.
	static void FixSizeConstraints(float& min, float& max, float& preferred);
	static void FixSizeConstraints(BSize& min, BSize& max, BSize& preferred);

	// `size`, where a dimension is unset (B_SIZE_UNSET) taking that of `layoutSize`.
	static BSize ComposeSize(BSize size, BSize layoutSize);
	// `alignment`, where a part is unset taking that of `layoutAlignment`.
	static BAlignment ComposeAlignment(BAlignment alignment, BAlignment layoutAlignment);

	// The rectangle of at most `maxSize` that `alignment` places in `frame`; a part that uses
	// the full width or height takes all of it.
	static BRect AlignInFrame(BRect frame, BSize maxSize, BAlignment alignment);
	// Moves and resizes `view` to the rectangle its maximum size and alignment give in `frame`.
	static void AlignInFrame(BView* view, BRect frame);
	// `rect`'s size placed in `frame` by `alignment` (it may stick out of a smaller frame).
	static BRect AlignOnRect(BRect rect, BRect frame, BAlignment alignment);
	// `rect` moved (not resized) into `frame` as far as it fits.
	static BRect MoveIntoFrame(BRect rect, BSize frameSize);
};

// OffscreenBitmap when memory runs out while it makes its bitmap: empty, nothing locked or lost.
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include <flickerfree/FlickerFreeStringView.h>

#include "common/FailingAllocation.h"

using saffron::testing::tAllocations;
using saffron::testing::tAllocationsBeforeFailure;

namespace {

const BRect kOldBounds(0, 0, 9, 9);
const BRect kNewBounds(0, 0, 29, 9);

// Whether NewBitmap threw when the allocation after `allowed` others failed.
bool NewBitmapThrows(OffscreenBitmap& holder, int allowed)
{
	tAllocationsBeforeFailure = allowed;
	bool threw = false;
	try {
		holder.NewBitmap(kNewBounds);
	} catch (const std::bad_alloc&) {
		threw = true;
	}
	tAllocationsBeforeFailure = -1;
	return threw;
}

// The holder is empty, and the next use makes a bitmap as if nothing had happened.
void ExpectEmptyAndUsable(OffscreenBitmap& holder, int allowed)
{
	EXPECT_EQ(holder.Bitmap(), nullptr) << "after " << allowed << " allocations";
	EXPECT_EQ(holder.View(), nullptr);
	BView* view = holder.BeginUsing(kNewBounds);
	ASSERT_NE(view, nullptr) << "after " << allowed << " allocations";
	EXPECT_TRUE(holder.Bitmap()->IsLocked());
	holder.DoneUsing();
	EXPECT_FALSE(holder.Bitmap()->IsLocked());
}

} // namespace

TEST(OffscreenBitmapFailureTest, AnyFailedAllocationLeavesTheHolderEmptyAndUsable)
{
	int failures = 0;
	for (int allowed = 0;; allowed++) {
		OffscreenBitmap holder;
		if (!NewBitmapThrows(holder, allowed)) {
			ASSERT_NE(holder.Bitmap(), nullptr);
			EXPECT_EQ(holder.Bitmap()->Bounds(), kNewBounds);
			break;
		}
		failures++;
		ExpectEmptyAndUsable(holder, allowed);
	}
	// Making a bitmap and its view allocates more than once: several of them failed above.
	EXPECT_GT(failures, 2);
}

TEST(OffscreenBitmapFailureTest, AFailureAfterTheOldBitmapIsGoneKeepsNeitherBitmap)
{
	// What deleting an old bitmap allocates, measured on a twin, so that the failure comes
	// in making the new one.
	auto twin = std::make_unique<OffscreenBitmap>(kOldBounds);
	const int before = tAllocations;
	twin.reset();
	const int deletion = tAllocations - before;

	OffscreenBitmap holder(kOldBounds);
	ASSERT_TRUE(NewBitmapThrows(holder, deletion));
	ExpectEmptyAndUsable(holder, deletion);
}

// A destructor that allocated could fail with nothing to report to: deleting the bitmap and
// the view in it must only free memory.
TEST(OffscreenBitmapFailureTest, DeletingTheBitmapAndItsViewAllocatesNothing)
{
	auto holder = std::make_unique<OffscreenBitmap>(kOldBounds);
	ASSERT_NE(holder->View(), nullptr);
	const int before = tAllocations;
	holder.reset();
	EXPECT_EQ(tAllocations, before);
}

// Shared objects: counts returned as they were, deletion with the last reference, and references
// that acquire, take over, move between objects and let go.
#include <gtest/gtest.h>

#include <Referenceable.h>
#include <StopWatch.h>

namespace {

class Counted : public BReferenceable {
public:
	explicit Counted(int* deleted) :
		fDeleted(deleted)
	{
	}
	~Counted() override { (*fDeleted)++; }

private:
	int* fDeleted;
};

TEST(Referenceable, TheLastReleaseDeletes)
{
	int deleted = 0;
	Counted* object = new Counted(&deleted);
	EXPECT_EQ(object->CountReferences(), 1);
	EXPECT_EQ(object->AcquireReference(), 1);
	EXPECT_EQ(object->ReleaseReference(), 2);
	EXPECT_EQ(deleted, 0);
	EXPECT_EQ(object->ReleaseReference(), 1);
	EXPECT_EQ(deleted, 1);
}

TEST(Referenceable, ReferencesHoldTheirObjects)
{
	int deleted = 0;
	{
		BReference<Counted> taken(new Counted(&deleted), true);
		EXPECT_EQ(taken->CountReferences(), 1);
		BReference<Counted> copy = taken;
		EXPECT_EQ(taken->CountReferences(), 2);
		BReference<BReferenceable> base(copy);
		EXPECT_EQ(taken->CountReferences(), 3);
		EXPECT_TRUE(copy == taken);
		copy.Unset();
		EXPECT_EQ(copy.Get(), nullptr);
		base = nullptr;
		EXPECT_EQ(taken->CountReferences(), 1);
		taken = taken; // assigning itself keeps it
		EXPECT_EQ(deleted, 0);
		Counted* detached = taken.Detach();
		EXPECT_EQ(taken.Get(), nullptr);
		detached->ReleaseReference();
		EXPECT_EQ(deleted, 1);
		taken.SetTo(new Counted(&deleted), true);
	}
	EXPECT_EQ(deleted, 2);
}

TEST(StopWatch, SuspendedTimeDoesNotCount)
{
	BStopWatch watch("test", true);
	EXPECT_STREQ(watch.Name(), "test");
	watch.Suspend();
	const bigtime_t suspended = watch.ElapsedTime();
	// The clock moves on, the watch does not.
	const bigtime_t start = system_time();
	while (system_time() < start + 2) {
	}
	EXPECT_EQ(watch.ElapsedTime(), suspended);
	watch.Resume();
	EXPECT_GE(watch.Lap(), suspended);
	watch.Reset();
	EXPECT_LT(watch.ElapsedTime(), suspended + 1000000);
}

} // namespace

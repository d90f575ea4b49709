// The atomic operations: what each returns and stores, and counts that threads never lose.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <SupportDefs.h>

namespace {

TEST(AtomicTest, EachCallReturnsTheValueBefore)
{
	int32 value = 6;
	EXPECT_EQ(atomic_add(&value, 4), 6);
	EXPECT_EQ(atomic_get(&value), 10);
	EXPECT_EQ(atomic_and(&value, 0b0110), 10);
	EXPECT_EQ(value, 0b0010);
	EXPECT_EQ(atomic_or(&value, 0b1000), 0b0010);
	EXPECT_EQ(value, 0b1010);
	EXPECT_EQ(atomic_get_and_set(&value, -1), 0b1010);
	atomic_set(&value, 3);
	EXPECT_EQ(value, 3);
	// Stored only when the value is the one tested against.
	EXPECT_EQ(atomic_test_and_set(&value, 9, 4), 3);
	EXPECT_EQ(value, 3);
	EXPECT_EQ(atomic_test_and_set(&value, 9, 3), 3);
	EXPECT_EQ(value, 9);

	// The old volatile integers are accepted as they are.
	vint64 big = INT64_C(1) << 40;
	EXPECT_EQ(atomic_add64(&big, 1), INT64_C(1) << 40);
	EXPECT_EQ(atomic_get64(&big), (INT64_C(1) << 40) + 1);
	EXPECT_EQ(atomic_and64(&big, 1), (INT64_C(1) << 40) + 1);
	EXPECT_EQ(atomic_or64(&big, 6), 1);
	EXPECT_EQ(atomic_get_and_set64(&big, INT64_MIN), 7);
	atomic_set64(&big, 5);
	EXPECT_EQ(atomic_test_and_set64(&big, 8, 4), 5);
	EXPECT_EQ(atomic_test_and_set64(&big, 8, 5), 5);
	EXPECT_EQ(atomic_get64(&big), 8);
}

TEST(AtomicTest, ThreadsLoseNoAddition)
{
	constexpr int kThreads = 4;
	constexpr int kAdds = 20000;
	vint32 count = 0;
	int64 total = 0;
	std::vector<std::thread> threads;
	for (int i = 0; i < kThreads; i++) {
		threads.emplace_back([&] {
			for (int n = 0; n < kAdds; n++) {
				atomic_add(&count, 1);
				atomic_add64(&total, 3);
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(atomic_get(&count), kThreads * kAdds);
	EXPECT_EQ(atomic_get64(&total), int64(3) * kThreads * kAdds);
}

} // namespace

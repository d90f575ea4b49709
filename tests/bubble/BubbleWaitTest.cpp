// The help bubble's constructor waits for the application's messenger.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <Application.h>
#include <bubble/Bubble.h>

#include "BubbleTesting.h"

using namespace std::chrono_literals;

TEST(BubbleWaitTest, TheConstructorBlocksUntilAnApplicationExists)
{
	ASSERT_FALSE(be_app_messenger.IsValid());
	std::mutex mutex;
	std::condition_variable changed;
	bool started = false;
	std::unique_ptr<MBubble> bubble;

	std::thread maker([&] {
		{
			std::scoped_lock lock(mutex);
			started = true;
		}
		changed.notify_all();
		auto made = std::make_unique<MBubble>(nullptr, "Help");
		std::scoped_lock lock(mutex);
		bubble = std::move(made);
		changed.notify_all();
	});

	{
		std::unique_lock lock(mutex);
		changed.wait(lock, [&] { return started; });
		// Without an application the bubble cannot be made: the constructor is still waiting.
		EXPECT_EQ(bubble, nullptr);
	}

	auto application = std::make_unique<BApplication>(bubble_testing::kSignature);
	{
		std::unique_lock lock(mutex);
		// The bound keeps a broken constructor from hanging the suite; it is not a speed limit.
		EXPECT_TRUE(changed.wait_for(lock, 60s, [&] { return bubble != nullptr; }));
	}
	maker.join();
	ASSERT_NE(bubble, nullptr);
	EXPECT_STREQ(bubble->Text(), "Help");
	bubble.reset();
	application.reset();
}

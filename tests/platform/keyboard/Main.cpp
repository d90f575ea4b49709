// The keyboard's test program: a running application, so that shortcuts sent to it arrive, and
// the tests in a thread of their own.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>

#include "KeyboardTesting.h"

std::atomic<int32> gApplicationQuitRequests{0};

namespace {

// Counts the quit requests that reach it and refuses them until the tests are over.
class TestApplication : public BApplication {
public:
	TestApplication() :
		BApplication("application/x-vnd.saffron-test-keyboard")
	{
	}

	bool QuitRequested() override
	{
		if (fTestsDone)
			return true;
		gApplicationQuitRequests++;
		return false;
	}

	std::atomic<bool> fTestsDone{false};
};

} // namespace

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	TestApplication application;
	if (application.InitCheck() != B_OK)
		return 1;
	int result = 1;
	std::thread tests([&] {
		result = RUN_ALL_TESTS();
		application.fTestsDone = true;
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	});
	application.Run();
	tests.join();
	return result;
}

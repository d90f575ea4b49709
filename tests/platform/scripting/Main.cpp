// The scripting tests' program: a running application, which resolves the scripted messages sent
// to it, and the tests in a thread of their own.
#include <thread>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Application.h>

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	BApplication application("application/x-vnd.saffron-test-scripting");
	if (application.InitCheck() != B_OK)
		return 1;
	int result = 1;
	std::thread tests([&] {
		result = RUN_ALL_TESTS();
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	});
	application.Run();
	tests.join();
	return result;
}

// The archiving test program: one application object for every test, on the headless desktop.
#include <gtest/gtest.h>

#include <Application.h>

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	BApplication application("application/x-vnd.saffron-test-archiving");
	if (application.InitCheck() != B_OK)
		return 1;
	return RUN_ALL_TESTS();
}

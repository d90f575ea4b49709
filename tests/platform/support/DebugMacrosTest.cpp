// <Debug.h> as a DEBUG build sees it: PRINT and TRACE write, ASSERT and TRESPASS stop the program.
#define DEBUG 1

#include <string>

#include <gtest/gtest.h>

#include <Debug.h>

namespace {

// Captures standard error around the printing macros and searches it for their text, and runs the
// stopping macros in death tests so that only a child process ends. Whether output is enabled is
// state that outlasts a test, so the test that turns it off turns it on again. This type supplies
// the method that PRINT_OBJECT calls.
struct Printable {
	void PrintToStream() const { fprintf(stderr, "printed\n"); }
};

TEST(DebugMacrosTest, PrintWritesWhileEnabled)
{
	EXPECT_TRUE(IS_DEBUG_ENABLED());
	testing::internal::CaptureStderr();
	// The inner parentheses pass the whole printf argument list as one macro argument.
	PRINT(("value = %d\n", 42));
	PRINT_OBJECT(Printable());
	SERIAL_PRINT(("serial\n"));
	const std::string written = testing::internal::GetCapturedStderr();
	EXPECT_NE(written.find("value = 42\n"), std::string::npos) << written;
	EXPECT_NE(written.find("Printable()\tprinted\n"), std::string::npos) << written;
	EXPECT_NE(written.find("serial\n"), std::string::npos) << written;

	SET_DEBUG_ENABLED(false);
	EXPECT_FALSE(IS_DEBUG_ENABLED());
	testing::internal::CaptureStderr();
	PRINT(("hidden\n"));
	PRINT_OBJECT(Printable());
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	SET_DEBUG_ENABLED(true);
}

TEST(DebugMacrosTest, TraceNamesThePlace)
{
	testing::internal::CaptureStderr();
	// The statement that computes the line must stay directly below this one, since it subtracts
	// one from its own line number.
	TRACE();
	const int line = __LINE__ - 1;
	const std::string written = testing::internal::GetCapturedStderr();
	const std::string place = std::string(__FILE__) + ":" + __func__ + ":" + std::to_string(line);
	EXPECT_NE(written.find(place), std::string::npos) << written;
	// Position 0 means that the output begins with the calling thread's id.
	EXPECT_EQ(written.find(std::to_string(find_thread(nullptr)) + " "), 0u) << written;
}

TEST(DebugMacrosTest, DebugOnlyKeepsItsArgument)
{
	int count = 0;
	DEBUG_ONLY(count++);
	EXPECT_EQ(count, 1);
	ASSERT(count == 1);
	ASSERT_WITH_MESSAGE(count == 1, "count is one");
}

TEST(DebugMacrosTest, FailedAssertionsStopTheProgram)
{
	// This style runs the test program anew for each death test instead of going on from a bare
	// fork.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const int two = 2;
	EXPECT_DEATH(ASSERT(two == 3), "assertion failed: two == 3");
	EXPECT_DEATH(ASSERT_WITH_MESSAGE(two == 3, "two is not three"), "two is not three");
	EXPECT_DEATH(TRESPASS(), "Should not be here");
	EXPECT_DEATH(DEBUGGER("stop here"), "stop here");
}

} // namespace

// The old type names, constants and class macros applications take for granted.
#include <cstring>
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include <ClassInfo.h>
#include <Debug.h>
#include <Handler.h>
#include <Looper.h>
#include <SupportDefs.h>

namespace {

TEST(SupportTypes, OldNamesAndConstants)
{
	EXPECT_EQ(sizeof(uchar), 1u);
	EXPECT_EQ(sizeof(unichar), 2u);
	EXPECT_EQ(sizeof(ulong), sizeof(long));
	EXPECT_EQ(sizeof(uint), sizeof(int));
	EXPECT_EQ(sizeof(ushort), sizeof(short));
	EXPECT_TRUE((std::is_same_v<vint32, volatile int32>));
	EXPECT_TRUE((std::is_same_v<vuint64, volatile uint64>));
	EXPECT_TRUE((std::is_same_v<vint, volatile int>));
	EXPECT_TRUE((std::is_same_v<vlong, volatile long>));
	EXPECT_TRUE((std::is_same_v<vchar, volatile char>));
	EXPECT_TRUE((std::is_same_v<vuchar, volatile unsigned char>));
	EXPECT_TRUE((std::is_same_v<vushort, volatile unsigned short>));
	EXPECT_TRUE((std::is_same_v<vulong, volatile unsigned long>));
	EXPECT_EQ(sizeof(bigtime_t), 8u);
	EXPECT_EQ(TRUE, 1);
	EXPECT_EQ(FALSE, 0);
	EXPECT_STREQ(B_EMPTY_STRING, "");
	EXPECT_EQ(min_c(3, 4), 3);
	EXPECT_EQ(max_c(3, 4), 4);
}

TEST(SupportTypes, Utf8Characters)
{
	struct Case {
		const char* constant;
		const char* expected;
	} cases[] = {
		{B_UTF8_ELLIPSIS, "\u2026"},
		{B_UTF8_OPEN_QUOTE, "\u201C"},
		{B_UTF8_CLOSE_QUOTE, "\u201D"},
		{B_UTF8_COPYRIGHT, "\u00A9"},
		{B_UTF8_REGISTERED, "\u00AE"},
		{B_UTF8_TRADEMARK, "\u2122"},
		{B_UTF8_SMILING_FACE, "\u263B"},
		{B_UTF8_HIROSHI, "\u5F18"},
	};
	for (const Case& c : cases)
		EXPECT_STREQ(c.constant, c.expected);
}

// Without DEBUG every aid compiles to nothing: no output, no stop, arguments not evaluated.
TEST(SupportTypes, DebugAidsVanishWithoutDebug)
{
	int evaluated = 0;
	testing::internal::CaptureStderr();
	ASSERT(++evaluated == 0);
	ASSERT_WITH_MESSAGE(++evaluated == 0, "never");
	PRINT(("%d", ++evaluated));
	TRACE();
	DEBUG_ONLY(++evaluated);
	SET_DEBUG_ENABLED(true);
	TRESPASS();
	DEBUGGER("never");
	EXPECT_FALSE(IS_DEBUG_ENABLED());
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(evaluated, 0);
	STATIC_ASSERT(sizeof(int32) == 4);
}

TEST(SupportTypes, ClassMacros)
{
	BLooper* looper = new BLooper("kind");
	BHandler* handler = looper;
	EXPECT_EQ(cast_as(handler, BLooper), looper);
	EXPECT_TRUE(is_kind_of(handler, BHandler));
	EXPECT_TRUE(is_instance_of(handler, BLooper));
	auto plain = std::make_unique<BHandler>();
	EXPECT_EQ(cast_as(plain.get(), BLooper), nullptr);
	EXPECT_FALSE(is_kind_of(plain.get(), BLooper));
	EXPECT_NE(class_name(handler), nullptr);
	looper->Quit();
}

} // namespace

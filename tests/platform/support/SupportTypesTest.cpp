// The old type names, constants and class macros applications take for granted.
#include <cstring>
#include <memory>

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
	EXPECT_EQ(TRUE, 1);
	EXPECT_EQ(FALSE, 0);
	EXPECT_STREQ(B_EMPTY_STRING, "");
	EXPECT_STREQ(B_UTF8_ELLIPSIS, "\xE2\x80\xA6");
	EXPECT_STREQ(B_UTF8_COPYRIGHT, "\xC2\xA9");
	EXPECT_EQ(strlen(B_UTF8_OPEN_QUOTE), 3u);
	ASSERT(1 + 1 == 2);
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

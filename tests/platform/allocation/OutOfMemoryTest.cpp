// Public calls that run out of memory report it (B_NO_MEMORY, false) and leave things as they
// were: each allocation such a call makes is made to fail in turn.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Entry.h>
#include <List.h>
#include <ListItem.h>
#include <ListView.h>
#include <Looper.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <Path.h>
#include <View.h>

#include "common/FailingAllocation.h"

using saffron::testing::tAllocationsBeforeFailure;

namespace {

// The message's whole state, as its flattened bytes.
std::string Bytes(const BMessage& message)
{
	std::string bytes(static_cast<size_t>(message.FlattenedSize()), '\0');
	EXPECT_EQ(message.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size())), B_OK);
	return bytes;
}

// A message of `fields` int32 fields and one of each kind that the calls below add to.
BMessage Sample(int fields)
{
	BMessage message('test');
	for (int i = 0; i < fields; i++)
		message.AddInt32(("field" + std::to_string(i)).c_str(), i);
	message.AddString("text", "short");
	message.AddData("raw", B_RAW_TYPE, "abc", 3, false);
	for (int32 i = 0; i < 4; i++)
		message.AddInt32("numbers", i);
	BMessage inner('innr');
	inner.AddString("what", "inner");
	message.AddMessage("inner", &inner);
	return message;
}

struct MessageCall {
	const char* name;
	std::function<status_t(BMessage&)> call;
};

// What the calls add is made before any allocation is made to fail, so that each failure
// falls in the call itself.
const std::string kLong(300, 'x');
const char kBytes[100] = {1, 2, 3};
const entry_ref kRef(1, 2, "name");

BMessage LongMessage(uint32 what)
{
	BMessage message(what);
	message.AddString("long", kLong.c_str());
	return message;
}

const BMessage kInner = LongMessage('innr');
const BMessage kOther = LongMessage('othr');

const MessageCall kMessageCalls[] = {
	{"AddData of a new field",
		[](BMessage& m) { return m.AddData("new", B_RAW_TYPE, kBytes, sizeof(kBytes), false); }},
	{"AddData to a field",
		[](BMessage& m) { return m.AddData("raw", B_RAW_TYPE, kBytes, sizeof(kBytes), false); }},
	{"AddData of fixed items",
		[](BMessage& m) { return m.AddData("fixed", B_RAW_TYPE, kBytes, 40, true, 8); }},
	{"AddInt32 beyond the items kept inline", [](BMessage& m) { return m.AddInt32("numbers", 4); }},
	{"AddInt32 of a new field", [](BMessage& m) { return m.AddInt32("another", 7); }},
	{"AddString", [](BMessage& m) { return m.AddString("text", kLong.c_str()); }},
	{"AddRef", [](BMessage& m) { return m.AddRef("ref", &kRef); }},
	{"AddMessage", [](BMessage& m) { return m.AddMessage("inner", &kInner); }},
	{"AddMessage of itself", [](BMessage& m) { return m.AddMessage("self", &m); }},
	{"ReplaceData",
		[](BMessage& m) {
			return m.ReplaceData("raw", B_RAW_TYPE, 0, kLong.data(), kLong.size());
		}},
	{"ReplaceString", [](BMessage& m) { return m.ReplaceString("text", kLong.c_str()); }},
	{"ReplaceMessage", [](BMessage& m) { return m.ReplaceMessage("inner", &kOther); }},
	{"ReplaceMessage by itself", [](BMessage& m) { return m.ReplaceMessage("inner", &m); }},
};

class MessageOutOfMemoryTest : public testing::TestWithParam<std::tuple<MessageCall, int>> {};

// Small messages are scanned, larger ones indexed: both are run.
TEST_P(MessageOutOfMemoryTest, EveryFailedAllocationReportsNoMemoryAndChangesNothing)
{
	const auto& [call, fields] = GetParam();
	int failures = 0;
	for (int allowed = 0;; allowed++) {
		BMessage message = Sample(fields);
		const std::string before = Bytes(message);
		tAllocationsBeforeFailure = allowed;
		const status_t status = call.call(message);
		const bool failed = tAllocationsBeforeFailure == -1 && status != B_OK;
		tAllocationsBeforeFailure = -1;
		if (!failed) {
			ASSERT_EQ(status, B_OK) << call.name;
			EXPECT_NE(Bytes(message), before) << call.name;
			break;
		}
		failures++;
		EXPECT_EQ(status, B_NO_MEMORY) << call.name << ", allocation " << allowed;
		EXPECT_EQ(Bytes(message), before) << call.name << ", allocation " << allowed;
		// Still whole: the call works once memory is there.
		EXPECT_EQ(call.call(message), B_OK) << call.name << ", allocation " << allowed;
	}
	// A field added to a message with room for it may need no allocation; the others do.
	if (fields == 0)
		EXPECT_GT(failures, 0) << call.name;
}

INSTANTIATE_TEST_SUITE_P(Calls, MessageOutOfMemoryTest,
	testing::Combine(testing::ValuesIn(kMessageCalls), testing::Values(0, 10)));

TEST(MessageOutOfMemoryTest, ItemsLargerThanMemoryAreRefused)
{
	BMessage message = Sample(10);
	const std::string before = Bytes(message);
	const char byte = 0;
	for (const ssize_t size : {ssize_t(1) << 50, ssize_t(SSIZE_MAX)}) {
		for (const bool fixed : {false, true}) {
			EXPECT_EQ(message.AddData("huge", B_RAW_TYPE, &byte, size, fixed), B_NO_MEMORY)
				<< size << (fixed ? " fixed" : "");
			EXPECT_EQ(message.AddData("raw", B_RAW_TYPE, &byte, size, fixed), B_NO_MEMORY)
				<< size << (fixed ? " fixed" : "");
		}
		EXPECT_EQ(message.ReplaceData("raw", B_RAW_TYPE, 0, &byte, size), B_NO_MEMORY) << size;
	}
	EXPECT_EQ(Bytes(message), before);
}

// Each allocation of `call` made to fail in turn, until it succeeds: it reports false, and
// `unchanged` holds.
void ExpectEveryFailureReportsFalse(
	const std::function<bool()>& call, const std::function<void()>& unchanged)
{
	int failures = 0;
	for (int allowed = 0;; allowed++) {
		tAllocationsBeforeFailure = allowed;
		const bool added = call();
		const bool failed = tAllocationsBeforeFailure == -1 && !added;
		tAllocationsBeforeFailure = -1;
		if (!failed) {
			EXPECT_TRUE(added);
			break;
		}
		failures++;
		unchanged();
	}
	EXPECT_GT(failures, 0);
}

TEST(ListOutOfMemoryTest, AddingReportsFalseAndKeepsTheItems)
{
	int item = 0;
	BList other;
	other.AddItem(&item);
	const std::vector<std::function<bool(BList&)>> calls = {
		[&](BList& list) { return list.AddItem(&item); },
		[&](BList& list) { return list.AddItem(&item, 0); },
		[&](BList& list) { return list.AddList(&other); },
		[&](BList& list) { return list.AddList(&list, 0); },
	};
	for (const auto& call : calls) {
		// One item, in a list with no room for more.
		BList list(1);
		list.AddItem(&other);
		ExpectEveryFailureReportsFalse([&] { return call(list); },
			[&] {
				EXPECT_EQ(list.CountItems(), 1);
				EXPECT_EQ(list.ItemAt(0), &other);
			});
		EXPECT_EQ(list.CountItems(), 2);
	}
}

TEST(ListViewOutOfMemoryTest, AddItemReportsFalseAndLeavesTheListAsItWas)
{
	// The items stay this test's: a list view does not own them.
	BStringItem first("first");
	BStringItem second("second");
	BStringItem added("new");
	BListView list(BRect(0, 0, 99, 99), "list", B_MULTIPLE_SELECTION_LIST);
	list.AddItem(&first);
	list.AddItem(&second);
	list.Select(1);
	BStringItem* item = &added;
	item->Select();
	ExpectEveryFailureReportsFalse([&] { return list.AddItem(item, 0); },
		[&] {
			EXPECT_EQ(list.CountItems(), 2);
			EXPECT_EQ(list.IndexOf(item), -1);
			EXPECT_EQ(list.CurrentSelection(), 1);
			EXPECT_TRUE(item->IsSelected());
		});
	EXPECT_EQ(list.IndexOf(item), 0);
	EXPECT_EQ(list.CurrentSelection(), 0);
	EXPECT_EQ(list.CurrentSelection(1), 2);
}

TEST(MenuOutOfMemoryTest, AddItemReportsFalseAndKeepsTheItemsCallers)
{
	BMenu menu("menu");
	auto* item = new BMenuItem("item", nullptr);
	ExpectEveryFailureReportsFalse([&] { return menu.AddItem(item); },
		[&] {
			EXPECT_EQ(menu.CountItems(), 0);
			EXPECT_EQ(item->Menu(), nullptr);
		});
	auto* submenu = new BMenu("submenu");
	ExpectEveryFailureReportsFalse([&] { return menu.AddItem(submenu); },
		[&] {
			EXPECT_EQ(menu.CountItems(), 1);
			EXPECT_EQ(submenu->Superitem(), nullptr);
		});
	EXPECT_EQ(menu.SubmenuAt(1), submenu);
}

TEST(ViewOutOfMemoryTest, AddChildLeavesAChildThatCouldNotBeAddedTheCallers)
{
	BBitmap bitmap(BRect(0, 0, 9, 9), B_RGB32, true);
	auto* parent = new BView(BRect(0, 0, 9, 9), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.AddChild(parent);
	auto* child = new BView(BRect(0, 0, 4, 4), "child", B_FOLLOW_NONE, B_WILL_DRAW);
	ExpectEveryFailureReportsFalse(
		[&] {
			bitmap.Lock();
			parent->AddChild(child);
			bitmap.Unlock();
			return child->Parent() != nullptr;
		},
		[&] {
			EXPECT_EQ(child->Parent(), nullptr);
			EXPECT_EQ(child->Window(), nullptr);
			EXPECT_EQ(parent->CountChildren(), 0);
		});
	EXPECT_EQ(parent->ChildAt(0), child);
}

TEST(LooperOutOfMemoryTest, PostMessageReportsNoMemory)
{
	auto* looper = new BLooper("poster");
	BMessage message('post');
	message.AddString("text", kLong.c_str());
	int failures = 0;
	for (int allowed = 0;; allowed++) {
		tAllocationsBeforeFailure = allowed;
		const status_t status = looper->PostMessage(&message);
		const bool failed = tAllocationsBeforeFailure == -1 && status != B_OK;
		tAllocationsBeforeFailure = -1;
		if (!failed) {
			EXPECT_EQ(status, B_OK);
			break;
		}
		failures++;
		EXPECT_EQ(status, B_NO_MEMORY);
	}
	EXPECT_GT(failures, 0);
	looper->Quit();
}

TEST(PathOutOfMemoryTest, SetToAppendAndGetParentReportNoMemory)
{
	// Each call made to fail at each of its allocations in turn.
	const std::vector<std::function<status_t(BPath&, BPath&)>> calls = {
		[](BPath& path, BPath&) { return path.SetTo("/usr/share", "fonts/truetype"); },
		[](BPath& path, BPath&) { return path.Append("fonts/../fonts/truetype", true); },
		[](BPath& path, BPath& parent) { return path.GetParent(&parent); },
	};
	for (size_t i = 0; i < calls.size(); i++) {
		int failures = 0;
		for (int allowed = 0;; allowed++) {
			// Long enough that its strings live on the heap.
			BPath path(("/usr/" + std::string(150, 'p') + "/share").c_str());
			const std::string before = path.Path();
			BPath parent;
			tAllocationsBeforeFailure = allowed;
			const status_t status = calls[i](path, parent);
			const bool failed = tAllocationsBeforeFailure == -1 && status != B_OK;
			tAllocationsBeforeFailure = -1;
			if (!failed) {
				EXPECT_EQ(status, B_OK) << "call " << i;
				break;
			}
			failures++;
			EXPECT_EQ(status, B_NO_MEMORY) << "call " << i << ", allocation " << allowed;
			// SetTo leaves the path unset; the others leave it as it was.
			if (i == 0)
				EXPECT_EQ(path.InitCheck(), B_NO_MEMORY);
			else
				EXPECT_EQ(path.Path(), before) << "call " << i;
		}
		EXPECT_GT(failures, 0) << "call " << i;
	}
}

} // namespace

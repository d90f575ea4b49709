// Clipboards in the process: locking, clearing, committing, reverting, counts and watchers.
#include <string>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Clipboard.h>
#include <Looper.h>
#include <Message.h>

#include "KeyboardTesting.h"
#include "platform/controls/ControlsFixture.h"

namespace {

// Runs BClipboard objects that share their contents by name within one process. Put writes a text
// through the whole cycle of lock, clear, add, commit and unlock, while TextOf only reads and
// needs the caller to hold the lock, since Data() is null without it. The tests pair objects of
// the same or of different names to see what a commit, a revert or a refused commit leaves behind.
// Change messages reach the watcher in its looper's own thread, so that test waits for the desktop
// to go idle before comparing counts.
std::string TextOf(BClipboard& clipboard)
{
	const void* data = nullptr;
	ssize_t size = 0;
	if (clipboard.Data()->FindData("text/plain", B_MIME_TYPE, &data, &size) != B_OK)
		return "";
	return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

void Put(BClipboard& clipboard, const char* text)
{
	ASSERT_TRUE(clipboard.Lock());
	ASSERT_EQ(clipboard.Clear(), B_OK);
	// The size leaves out the terminating null; TextOf builds its string from pointer and size, so
	// it needs none.
	clipboard.Data()->AddData("text/plain", B_MIME_TYPE, text, static_cast<ssize_t>(strlen(text)));
	ASSERT_EQ(clipboard.Commit(), B_OK);
	clipboard.Unlock();
}

TEST(ClipboardTest, ACommitReachesEveryClipboardOfTheSameName)
{
	BClipboard writer("test-shared");
	BClipboard reader("test-shared");
	BClipboard other("test-other");
	EXPECT_STREQ(writer.Name(), "test-shared");
	Put(writer, "round trip");
	ASSERT_TRUE(reader.Lock());
	EXPECT_EQ(TextOf(reader), "round trip");
	reader.Unlock();
	ASSERT_TRUE(other.Lock());
	EXPECT_EQ(TextOf(other), "");
	other.Unlock();
	EXPECT_EQ(reader.SystemCount(), writer.SystemCount());
	EXPECT_EQ(writer.LocalCount(), writer.SystemCount());
}

TEST(ClipboardTest, DataNeedsTheLockAndRevertDropsLocalChanges)
{
	BClipboard clipboard("test-revert");
	EXPECT_EQ(clipboard.Data(), nullptr);
	EXPECT_EQ(clipboard.Clear(), B_NOT_ALLOWED);
	EXPECT_EQ(clipboard.Commit(), B_NOT_ALLOWED);
	EXPECT_EQ(clipboard.Revert(), B_NOT_ALLOWED);
	Put(clipboard, "kept");
	ASSERT_TRUE(clipboard.Lock());
	EXPECT_TRUE(clipboard.IsLocked());
	clipboard.Clear();
	EXPECT_EQ(TextOf(clipboard), "");
	ASSERT_EQ(clipboard.Revert(), B_OK);
	EXPECT_EQ(TextOf(clipboard), "kept");
	clipboard.Unlock();
	EXPECT_FALSE(clipboard.IsLocked());
}

TEST(ClipboardTest, ACommitThatMustNotOverwriteAChangeFails)
{
	BClipboard mine("test-race");
	BClipboard theirs("test-race");
	// This lock does not keep the other object from committing in Put. By the time Commit(true)
	// runs, the shared contents are newer than those this object locked, so the commit is refused.
	ASSERT_TRUE(mine.Lock());
	Put(theirs, "theirs");
	mine.Clear();
	mine.Data()->AddData("text/plain", B_MIME_TYPE, "mine", 4);
	EXPECT_EQ(mine.Commit(true), B_ERROR);
	mine.Unlock();
	ASSERT_TRUE(theirs.Lock());
	EXPECT_EQ(TextOf(theirs), "theirs");
	theirs.Unlock();
}

// Counts the change notes that reach it.
class Watcher : public BLooper {
public:
	Watcher() :
		BLooper("watcher")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == B_CLIPBOARD_CHANGED) {
			const char* name = nullptr;
			if (message->FindString("be:clipboard", &name) == B_OK && name != nullptr)
				last = name;
			notes++;
		}
	}

	// Atomic because the test reads it without the looper's lock; `last` is a plain string and is
	// read only under that lock.
	std::atomic<int32> notes{0};
	std::string last;
};

TEST(ClipboardTest, WatchersHearOfEveryCommitUntilTheyStop)
{
	auto* watcher = new Watcher;
	watcher->Run();
	BClipboard clipboard("test-watched");
	EXPECT_EQ(clipboard.StartWatching(BMessenger()), B_BAD_VALUE);
	ASSERT_EQ(clipboard.StartWatching(BMessenger(watcher)), B_OK);
	const uint32 before = clipboard.SystemCount();
	Put(clipboard, "one");
	Put(clipboard, "two");
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(watcher->notes, 2);
	// Each Put commits once, so two of them add two; the Clear inside Put adds nothing of its own.
	EXPECT_EQ(clipboard.SystemCount(), before + 2);
	ASSERT_EQ(clipboard.StopWatching(BMessenger(watcher)), B_OK);
	EXPECT_EQ(clipboard.StopWatching(BMessenger(watcher)), B_BAD_VALUE);
	Put(clipboard, "three");
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(watcher->notes, 2);
	ASSERT_TRUE(watcher->Lock());
	EXPECT_EQ(watcher->last, "test-watched");
	// Quit needs the lock taken above and deletes the looper, so the pointer is dead afterwards.
	watcher->Quit();
}

TEST(ClipboardTest, TheSystemClipboardIsBeClipboard)
{
	ASSERT_NE(be_clipboard, nullptr);
	EXPECT_STREQ(be_clipboard->Name(), "system");
	BClipboard system("system");
	Put(system, "shared with be_clipboard");
	ASSERT_TRUE(be_clipboard->Lock());
	EXPECT_EQ(TextOf(*be_clipboard), "shared with be_clipboard");
	be_clipboard->Unlock();
}

} // namespace

// Node monitoring: folder, name, stat and attribute changes reach the target's looper as
// B_NODE_MONITOR messages with the platform's fields; watches are shared and let go.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>
#include <Entry.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <Statable.h>
#include <Volume.h>
#include <VolumeRoster.h>

#include "NodeMonitorPrivate.h"
#include "NodeWatcher.h"
#include "common/TempDirectory.h"

using saffron::NodeMonitorService;
using saffron::test::NodeWatcher;
using saffron::test::TempDirectory;

namespace {

// Gives each test an empty folder and a running looper to watch with, and checks afterwards that
// the test left no watch behind.
class NodeMonitorTest : public testing::Test {
protected:
	void SetUp() override
	{
		// A failure here skips the test's body but not TearDown, which is why TearDown asks
		// whether the watcher exists.
		ASSERT_TRUE(fScratch.IsValid());
		// A looper deletes itself in Quit, so it is made on the heap and never deleted by hand.
		fWatcher = new NodeWatcher;
		fWatcher->Run();
	}

	void TearDown() override
	{
		if (fWatcher != nullptr) {
			// Watching ends before the looper goes, and Quit may be called only with the looper
			// locked.
			stop_watching(fWatcher);
			ASSERT_TRUE(fWatcher->Lock());
			fWatcher->Quit();
		}
		// The service is shared by the whole process, so a watch left behind would also upset the
		// counts in later tests.
		EXPECT_EQ(NodeMonitorService::Default().CountWatchedNodes(), 0);
	}

	// Going through BNode does more than read the numbers: a node can be watched only once this
	// process has made a reference to it.
	node_ref RefOf(const std::string& path)
	{
		node_ref ref;
		EXPECT_EQ(BNode(path.c_str()).GetNodeRef(&ref), B_OK);
		return ref;
	}

	static dev_t DeviceOf(const std::string& path)
	{
		struct stat stat;
		// lstat does not follow a symbolic link, so the numbers are those of the entry itself.
		EXPECT_EQ(::lstat(path.c_str(), &stat), 0);
		return stat.st_dev;
	}

	static ino_t InodeOf(const std::string& path)
	{
		struct stat stat;
		EXPECT_EQ(::lstat(path.c_str(), &stat), 0);
		return stat.st_ino;
	}

	static int64 Int64(const BMessage& message, const char* name)
	{
		// A missing field is reported with its name and gives -1, so the comparison that follows
		// fails as well.
		int64 value = -1;
		EXPECT_EQ(message.FindInt64(name, &value), B_OK) << name;
		return value;
	}

	static std::string String(const BMessage& message, const char* name)
	{
		const char* value = nullptr;
		EXPECT_EQ(message.FindString(name, &value), B_OK) << name;
		// A std::string must not be made from a null pointer, so a missing field becomes empty
		// text.
		return value != nullptr ? value : "";
	}

	void Touch(const std::string& path)
	{
		// Creates an empty file, or opens an existing one without changing its content. A failure
		// ends this helper but not the test that called it.
		const int descriptor = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
		ASSERT_GE(descriptor, 0);
		::close(descriptor);
	}

	void MakeFolder(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }

	TempDirectory fScratch;
	NodeWatcher* fWatcher = nullptr;
};

} // namespace

TEST_F(NodeMonitorTest, EntryCreatedAndRemovedInAWatchedFolderNameTheEntry)
{
	const node_ref folder = RefOf(fScratch.Path());
	// Watching starts before the change, since only later changes are reported.
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, fWatcher), B_OK);
	Touch(fScratch / "new file");
	const ino_t inode = InodeOf(fScratch / "new file");

	BMessage created;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_CREATED, &created));
	EXPECT_EQ(created.what, uint32(B_NODE_MONITOR));
	EXPECT_EQ(String(created, "name"), "new file");
	EXPECT_EQ(Int64(created, "directory"), int64(folder.node));
	EXPECT_EQ(Int64(created, "node"), int64(inode));
	// The device travels as an int32 while nodes and directories travel as int64, so it is read
	// differently and turned back into dev_t to be compared.
	int32 device = 0;
	EXPECT_EQ(created.FindInt32("device", &device), B_OK);
	EXPECT_EQ(dev_t(device), folder.device);
	// The message's reference leads back to the entry.
	entry_ref ref(device, Int64(created, "directory"), String(created, "name").c_str());
	BPath path(&ref);
	ASSERT_EQ(path.InitCheck(), B_OK);
	EXPECT_EQ(std::string(path.Path()), fScratch / "new file");

	// The node is gone after this, so the removal is checked against the inode read earlier.
	ASSERT_EQ(::unlink((fScratch / "new file").c_str()), 0);
	BMessage removed;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ(String(removed, "name"), "new file");
	EXPECT_EQ(Int64(removed, "directory"), int64(folder.node));
	EXPECT_EQ(Int64(removed, "node"), int64(inode));
}

TEST_F(NodeMonitorTest, RenameInsideAWatchedFolderIsOneMove)
{
	// The file is made before the watch, so its creation is not among the messages.
	Touch(fScratch / "before");
	const ino_t inode = InodeOf(fScratch / "before");
	const node_ref folder = RefOf(fScratch.Path());
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, fWatcher), B_OK);
	ASSERT_EQ(::rename((fScratch / "before").c_str(), (fScratch / "after").c_str()), 0);
	// The marker closes the list: whatever the rename caused arrives before the marker's creation,
	// so the messages can be counted without waiting for a timeout.
	Touch(fScratch / "marker");

	bool arrived = false;
	const std::vector<BMessage> before = fWatcher->TakeUntilName("marker", &arrived);
	ASSERT_TRUE(arrived);
	// Exactly one message rules out a removal followed by a creation.
	ASSERT_EQ(before.size(), 1u);
	const BMessage& moved = before[0];
	EXPECT_EQ(NodeWatcher::Opcode(moved), B_ENTRY_MOVED);
	EXPECT_EQ(String(moved, "name"), "after");
	EXPECT_EQ(String(moved, "from name"), "before");
	EXPECT_EQ(Int64(moved, "from directory"), int64(folder.node));
	EXPECT_EQ(Int64(moved, "to directory"), int64(folder.node));
	EXPECT_EQ(Int64(moved, "node"), int64(inode));
}

TEST_F(NodeMonitorTest, MoveBetweenTwoWatchedFoldersReachesTheirTargetOnce)
{
	MakeFolder(fScratch / "from");
	MakeFolder(fScratch / "to");
	Touch(fScratch / "from/file");
	const node_ref from = RefOf(fScratch / "from");
	const node_ref to = RefOf(fScratch / "to");
	ASSERT_EQ(watch_node(&from, B_WATCH_DIRECTORY, fWatcher), B_OK);
	// One target watches both ends of the move, so each folder has a reason to tell it. The single
	// message counted below shows that the two are merged.
	ASSERT_EQ(watch_node(&to, B_WATCH_DIRECTORY, fWatcher), B_OK);
	ASSERT_EQ(::rename((fScratch / "from/file").c_str(), (fScratch / "to/moved").c_str()), 0);
	// The marker goes into the folder the file moved to, so it follows the move there.
	Touch(fScratch / "to/marker");

	bool arrived = false;
	const std::vector<BMessage> before = fWatcher->TakeUntilName("marker", &arrived);
	ASSERT_TRUE(arrived);
	ASSERT_EQ(before.size(), 1u);
	EXPECT_EQ(NodeWatcher::Opcode(before[0]), B_ENTRY_MOVED);
	EXPECT_EQ(Int64(before[0], "from directory"), int64(from.node));
	EXPECT_EQ(Int64(before[0], "to directory"), int64(to.node));
	EXPECT_EQ(String(before[0], "name"), "moved");
	EXPECT_EQ(String(before[0], "from name"), "file");
}

TEST_F(NodeMonitorTest, MovesAcrossTheEdgeOfWatchingAreRemovalsAndCreations)
{
	MakeFolder(fScratch / "watched");
	MakeFolder(fScratch / "elsewhere");
	Touch(fScratch / "watched/leaving");
	Touch(fScratch / "elsewhere/arriving");
	const ino_t leaving = InodeOf(fScratch / "watched/leaving");
	const node_ref folder = RefOf(fScratch / "watched");
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, fWatcher), B_OK);
	// Only the folder being left is watched, so the move looks like a removal. The next rename
	// goes the other way and looks like a creation.
	ASSERT_EQ(
		::rename((fScratch / "watched/leaving").c_str(), (fScratch / "elsewhere/leaving").c_str()),
		0);
	ASSERT_EQ(::rename((fScratch / "elsewhere/arriving").c_str(),
				  (fScratch / "watched/arriving").c_str()),
		0);

	BMessage removed;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ(String(removed, "name"), "leaving");
	EXPECT_EQ(Int64(removed, "node"), int64(leaving));
	BMessage created;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_CREATED, &created));
	EXPECT_EQ(String(created, "name"), "arriving");
	// A rename keeps the inode, so reading it at the new place gives the number the message must
	// carry.
	EXPECT_EQ(Int64(created, "node"), int64(InodeOf(fScratch / "watched/arriving")));
}

TEST_F(NodeMonitorTest, AWatchedFileIsFollowedWhereverItMoves)
{
	MakeFolder(fScratch / "elsewhere");
	Touch(fScratch / "file");
	const node_ref file = RefOf(fScratch / "file");
	const ino_t scratch = InodeOf(fScratch.Path());
	// Only the file is watched, neither of the two folders, so both directories in the message
	// must come from following the file itself.
	ASSERT_EQ(watch_node(&file, B_WATCH_NAME, fWatcher), B_OK);
	ASSERT_EQ(::rename((fScratch / "file").c_str(), (fScratch / "elsewhere/renamed").c_str()), 0);

	BMessage moved;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_MOVED, &moved));
	EXPECT_EQ(Int64(moved, "node"), int64(file.node));
	EXPECT_EQ(Int64(moved, "from directory"), int64(scratch));
	EXPECT_EQ(Int64(moved, "to directory"), int64(InodeOf(fScratch / "elsewhere")));
	EXPECT_EQ(String(moved, "name"), "renamed");
	EXPECT_EQ(String(moved, "from name"), "file");

	// Where it went is known, so its removal names that folder.
	ASSERT_EQ(::unlink((fScratch / "elsewhere/renamed").c_str()), 0);
	BMessage removed;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ(Int64(removed, "node"), int64(file.node));
	EXPECT_EQ(Int64(removed, "directory"), int64(InodeOf(fScratch / "elsewhere")));
	EXPECT_EQ(String(removed, "name"), "renamed");
}

TEST_F(NodeMonitorTest, AWatchedFolderRemovedTellsItsNameWatchers)
{
	MakeFolder(fScratch / "folder");
	const node_ref folder = RefOf(fScratch / "folder");
	// The folder's own parent is not watched. The name flag alone has to bring the removal, with
	// the parent's inode as its directory.
	ASSERT_EQ(watch_node(&folder, B_WATCH_NAME | B_WATCH_DIRECTORY, fWatcher), B_OK);
	ASSERT_EQ(::rmdir((fScratch / "folder").c_str()), 0);

	BMessage removed;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ(Int64(removed, "node"), int64(folder.node));
	EXPECT_EQ(String(removed, "name"), "folder");
	EXPECT_EQ(Int64(removed, "directory"), int64(InodeOf(fScratch.Path())));
}

TEST_F(NodeMonitorTest, AWatchedFolderIsFollowedWithinItsFolderOnly)
{
	MakeFolder(fScratch / "folder");
	MakeFolder(fScratch / "elsewhere");
	const node_ref folder = RefOf(fScratch / "folder");
	ASSERT_EQ(watch_node(&folder, B_WATCH_NAME, fWatcher), B_OK);

	// The new name is in the same parent, so this is still reported as a move.
	ASSERT_EQ(::rename((fScratch / "folder").c_str(), (fScratch / "renamed").c_str()), 0);
	BMessage moved;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_MOVED, &moved));
	EXPECT_EQ(Int64(moved, "node"), int64(folder.node));
	EXPECT_EQ(String(moved, "name"), "renamed");
	EXPECT_EQ(String(moved, "from name"), "folder");
	EXPECT_EQ(Int64(moved, "to directory"), int64(InodeOf(fScratch.Path())));

	// Moved into a folder nobody watches, it is lost from sight.
	ASSERT_EQ(::rename((fScratch / "renamed").c_str(), (fScratch / "elsewhere/inside").c_str()), 0);
	// The folder still exists on the disk, but its watcher is told of a removal under the last
	// name known, renamed rather than inside.
	BMessage removed;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ(Int64(removed, "node"), int64(folder.node));
	EXPECT_EQ(String(removed, "name"), "renamed");
}

TEST_F(NodeMonitorTest, StatChangesCarryTheFieldsThatChanged)
{
	Touch(fScratch / "file");
	const node_ref file = RefOf(fScratch / "file");
	ASSERT_EQ(watch_node(&file, B_WATCH_STAT, fWatcher), B_OK);

	ASSERT_EQ(::chmod((fScratch / "file").c_str(), 0600), 0);
	BMessage changed;
	ASSERT_TRUE(fWatcher->TakeOpcode(B_STAT_CHANGED, &changed));
	int32 fields = 0;
	ASSERT_EQ(changed.FindInt32("fields", &fields), B_OK);
	// A change of mode also updates the change time, so that bit is masked out. Nothing but the
	// mode may remain.
	EXPECT_EQ(fields & ~B_STAT_CHANGE_TIME, B_STAT_MODE);
	EXPECT_EQ(Int64(changed, "node"), int64(file.node));

	const int descriptor = ::open((fScratch / "file").c_str(), O_WRONLY | O_CLOEXEC);
	ASSERT_GE(descriptor, 0);
	// The file grows from 0 to 12 bytes, which alters its size and modification time together. One
	// message must carry both.
	ASSERT_EQ(::write(descriptor, "twelve bytes", 12), 12);
	::close(descriptor);
	ASSERT_TRUE(fWatcher->TakeOpcode(B_STAT_CHANGED, &changed));
	ASSERT_EQ(changed.FindInt32("fields", &fields), B_OK);
	EXPECT_NE(fields & B_STAT_SIZE, 0);
	EXPECT_NE(fields & B_STAT_MODIFICATION_TIME, 0);
	// The mode was reported before and has not changed since, so the fields tell only what is new
	// since then.
	EXPECT_EQ(fields & B_STAT_MODE, 0);
}

TEST_F(NodeMonitorTest, AttributeChangesNameTheAttributeAndTheCause)
{
	Touch(fScratch / "file");
	BNode node((fScratch / "file").c_str());
	const int32 first = 1;
	// A trial attribute shows whether the file system can keep any. It is removed before the watch
	// begins, so neither change is heard below.
	if (node.WriteAttr("probe", B_INT32_TYPE, 0, &first, sizeof(first)) < 0)
		GTEST_SKIP() << "the file system keeps no user attributes";
	ASSERT_EQ(node.RemoveAttr("probe"), B_OK);
	const node_ref file = RefOf(fScratch / "file");
	ASSERT_EQ(watch_node(&file, B_WATCH_ATTR, fWatcher), B_OK);

	// Pairs a change with the cause its message must give. The opcode is B_ATTR_CHANGED for all of
	// them, even for a creation or a removal.
	struct Step {
		std::function<void()> change;
		int32 cause;
	};
	const int32 second = 2;
	// The order matters, as each step builds on the one before: note is created as 1, becomes 2,
	// keeps those bytes under a new type, and is removed.
	const Step steps[] = {
		{[&] { node.WriteAttr("note", B_INT32_TYPE, 0, &first, sizeof(first)); }, B_ATTR_CREATED},
		{[&] { node.WriteAttr("note", B_INT32_TYPE, 0, &second, sizeof(second)); }, B_ATTR_CHANGED},
		// The same bytes under another type are a change too.
		{[&] { node.WriteAttr("note", B_UINT32_TYPE, 0, &second, sizeof(second)); },
			B_ATTR_CHANGED},
		{[&] { node.RemoveAttr("note"); }, B_ATTR_REMOVED},
	};
	for (const Step& step : steps) {
		step.change();
		BMessage changed;
		// Taking the message before the next step keeps each change matched with its own cause.
		ASSERT_TRUE(fWatcher->TakeOpcode(B_ATTR_CHANGED, &changed));
		EXPECT_EQ(String(changed, "attr"), "note");
		int32 cause = 0;
		EXPECT_EQ(changed.FindInt32("cause", &cause), B_OK);
		EXPECT_EQ(cause, step.cause);
	}
}

TEST_F(NodeMonitorTest, TargetsShareOneWatchAndEachStopsItsOwn)
{
	// The fixture knows nothing of this second looper, so the test has to end it itself.
	NodeWatcher* other = new NodeWatcher;
	other->Run();
	const node_ref folder = RefOf(fScratch.Path());
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, fWatcher), B_OK);
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, other), B_OK);
	// The count is of nodes and not of targets: two loopers on one folder make 1.
	EXPECT_EQ(NodeMonitorService::Default().CountWatchedNodes(), 1);

	Touch(fScratch / "both");
	EXPECT_TRUE(fWatcher->TakeOpcode(B_ENTRY_CREATED));
	EXPECT_TRUE(other->TakeOpcode(B_ENTRY_CREATED));

	// This stops the folder's watch for one target only. The node stays counted because the other
	// looper still needs it.
	ASSERT_EQ(watch_node(&folder, B_STOP_WATCHING, fWatcher), B_OK);
	EXPECT_EQ(NodeMonitorService::Default().CountWatchedNodes(), 1);
	Touch(fScratch / "other only");
	bool arrived = false;
	// Its message about the file both was taken above, so nothing may come before this one.
	EXPECT_TRUE(other->TakeUntilName("other only", &arrived).empty());
	EXPECT_TRUE(arrived);

	// The looper's going ends its watching, and with it the last watch of the folder.
	ASSERT_TRUE(other->Lock());
	// No stop_watching comes before this: quitting alone must take the looper's watch away.
	other->Quit();
	EXPECT_EQ(NodeMonitorService::Default().CountWatchedNodes(), 0);

	// The stopped target heard nothing after it stopped: the next thing it hears is this.
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, fWatcher), B_OK);
	Touch(fScratch / "again");
	// Had the stopped watcher still been told of the file made meanwhile, that message would stand
	// before this one and the list would not be empty.
	EXPECT_TRUE(fWatcher->TakeUntilName("again", &arrived).empty());
	EXPECT_TRUE(arrived);
}

TEST_F(NodeMonitorTest, FlagsAddUpAndStopWatchingEndsThemAll)
{
	Touch(fScratch / "file");
	const node_ref file = RefOf(fScratch / "file");
	ASSERT_EQ(watch_node(&file, B_WATCH_NAME, fWatcher), B_OK);
	// A second call for the same node and target adds its flags to the first. The rename below is
	// still reported, so B_WATCH_NAME was not replaced by B_WATCH_STAT.
	ASSERT_EQ(watch_node(&file, B_WATCH_STAT, fWatcher), B_OK);
	ASSERT_EQ(::chmod((fScratch / "file").c_str(), 0600), 0);
	EXPECT_TRUE(fWatcher->TakeOpcode(B_STAT_CHANGED));
	ASSERT_EQ(::rename((fScratch / "file").c_str(), (fScratch / "renamed").c_str()), 0);
	EXPECT_TRUE(fWatcher->TakeOpcode(B_ENTRY_MOVED));

	// One call ends everything this target watches, whatever the node or the flags.
	EXPECT_EQ(stop_watching(fWatcher), B_OK);
	EXPECT_EQ(NodeMonitorService::Default().CountWatchedNodes(), 0);
}

TEST_F(NodeMonitorTest, BadRequestsAreRefused)
{
	Touch(fScratch / "file");
	const node_ref file = RefOf(fScratch / "file");
	struct stat stat;
	ASSERT_EQ(::lstat("/", &stat), 0);
	// A node this process never made a reference to cannot be found by its inode on Linux.
	const node_ref unknown(stat.st_dev, stat.st_ino + 987654321);
	// One request that must fail, with words that name it in the test's output.
	struct Case {
		const char* what;
		const node_ref* node;
		uint32 flags;
		BMessenger target;
		status_t result;
	};
	// Each case spoils one argument and keeps the others good, so the result can be laid to that
	// argument. A well-formed request for a node that cannot be found has an error of its own.
	const Case cases[] = {
		{"no node for a node's watch", nullptr, B_WATCH_NAME, BMessenger(fWatcher), B_BAD_VALUE},
		{"unknown flags", &file, 0x1000, BMessenger(fWatcher), B_BAD_VALUE},
		{"no target", &file, B_WATCH_NAME, BMessenger(), B_BAD_VALUE},
		{"an unknown node", &unknown, B_WATCH_NAME, BMessenger(fWatcher), B_ENTRY_NOT_FOUND},
	};
	for (const Case& each : cases)
		EXPECT_EQ(watch_node(each.node, each.flags, each.target), each.result) << each.what;
	// With neither handler nor looper there is no target, which is refused like an invalid
	// messenger.
	EXPECT_EQ(watch_node(&file, B_WATCH_NAME, nullptr, nullptr), B_BAD_VALUE);
	EXPECT_EQ(stop_watching(BMessenger()), B_BAD_VALUE);
	// A refused request must not leave a half-made watch behind.
	EXPECT_EQ(NodeMonitorService::Default().CountWatchedNodes(), 0);
}

TEST_F(NodeMonitorTest, MessagesAreHandledInTheTargetLoopersThread)
{
	// Notes in the message itself where and how it was handled, so the test's thread can check
	// this later.
	class ThreadWatcher : public NodeWatcher {
	public:
		void MessageReceived(BMessage* message) override
		{
			// The fields are added before the base class takes the message, so the message handed
			// back by TakeOpcode carries them. find_thread with null gives the calling thread.
			message->AddInt32("thread", find_thread(nullptr));
			message->AddBool("locked", IsLocked());
			NodeWatcher::MessageReceived(message);
		}
	};
	auto* watcher = new ThreadWatcher;
	watcher->Run();
	const node_ref folder = RefOf(fScratch.Path());
	ASSERT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, watcher), B_OK);
	Touch(fScratch / "file");
	BMessage created;
	ASSERT_TRUE(watcher->TakeOpcode(B_ENTRY_CREATED, &created));
	int32 thread = 0;
	bool locked = false;
	EXPECT_EQ(created.FindInt32("thread", &thread), B_OK);
	EXPECT_EQ(created.FindBool("locked", &locked), B_OK);
	EXPECT_EQ(thread, watcher->Thread());
	EXPECT_TRUE(locked);
	ASSERT_TRUE(watcher->Lock());
	// This looper is the test's own. Quitting ends its watch too, which the fixture's count then
	// confirms.
	watcher->Quit();
}

TEST_F(NodeMonitorTest, MountsAndUnmountsReachTheVolumeRostersTarget)
{
	MakeFolder(fScratch / "mount point");
	const std::string point = fScratch / "mount point";
	// Read before the mount, because afterwards the same path leads to the root of the mounted
	// file system and its inode.
	const ino_t covered = InodeOf(point);
	BVolumeRoster roster;
	ASSERT_EQ(roster.StartWatching(BMessenger(fWatcher)), B_OK);
	EXPECT_EQ(roster.Messenger(), BMessenger(fWatcher));
	// The kernel lets only privileged processes mount, so a refusal skips the test instead of
	// failing it.
	if (::mount("saffron-test", point.c_str(), "tmpfs", 0, "size=1m") != 0)
		GTEST_SKIP() << "mounting needs privileges: " << strerror(errno);

	struct stat stat;
	// Everything that needs the mount is gathered first and asserted only after umount. An
	// assertion that failed earlier would leave the file system mounted in the scratch folder.
	const bool statted = ::stat(point.c_str(), &stat) == 0;
	const dev_t device = stat.st_dev;
	const status_t whileMounted = BVolume(device).InitCheck();
	// Other programs may mount things meanwhile: the messages are told apart by the device.
	const auto about = [&](int32 opcode, const char* field) {
		// The inner function outlives the call that makes it, so it copies the opcode, the field's
		// name and the device.
		return [=](const BMessage& message) {
			int32 value = 0;
			return NodeWatcher::Opcode(message) == opcode &&
				message.FindInt32(field, &value) == B_OK && dev_t(value) == device;
		};
	};
	// The new file system is named by "new device" here, while "device" is the one it was mounted
	// on. An unmount names the departed one in "device".
	const std::vector<BMessage> mounted =
		fWatcher->TakeUntil(about(B_DEVICE_MOUNTED, "new device"));
	ASSERT_EQ(::umount(point.c_str()), 0);
	ASSERT_TRUE(statted);
	ASSERT_FALSE(mounted.empty());
	int32 parent = 0;
	// The matching message is the last in the list, and messages about other mounts may stand
	// before it.
	EXPECT_EQ(mounted.back().FindInt32("device", &parent), B_OK);
	EXPECT_EQ(dev_t(parent), DeviceOf(fScratch.Path()));
	EXPECT_EQ(Int64(mounted.back(), "directory"), int64(covered));
	EXPECT_EQ(whileMounted, B_OK);

	EXPECT_FALSE(fWatcher->TakeUntil(about(B_DEVICE_UNMOUNTED, "device")).empty());
	// The device number no longer leads to a volume once it is unmounted.
	EXPECT_NE(BVolume(device).InitCheck(), B_OK);
	roster.StopWatching();
	EXPECT_FALSE(roster.Messenger().IsValid());
}

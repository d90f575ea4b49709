// NodeMonitorService: inotify watches and mount table changes turned into node monitor messages.
#include "NodeMonitorPrivate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string_view>
#include <sys/inotify.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

#include <AppDefs.h>
#include <NodeMonitor.h>
#include <Statable.h>

#include "storage/EntryPrivate.h"
#include "storage/StoragePrivate.h"

namespace saffron {

namespace {

// Callers' threads change the tables of nodes, watches and listeners under fMutex, and _Update
// then brings the kernel's mask and the remembered state into line with the listeners. One
// background thread polls and reads a batch of events; under the same mutex, _Handle compares the
// remembered entries, stat and attributes with the present ones and collects deliveries. _Deliver
// sends them once the mutex is released, and takes it again only to forget targets that are gone.
// Private methods that touch the tables expect the mutex to be held already.
constexpr uint32 kNameMask = IN_MOVE_SELF | IN_DELETE_SELF | IN_ATTRIB;
// IN_ATTRIB is in all three node masks because the kernel uses it for mode, owner, times, extended
// attributes and the link count. The link count is what tells a name watcher that a file held open
// here has lost its last entry.
constexpr uint32 kStatMask = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE;
constexpr uint32 kAttrMask = IN_ATTRIB;
constexpr uint32 kDirectoryMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// How long a move's first half waits for its second: the kernel queues both at once, so this
// is only reached when the second half is not for this process.
constexpr int kMovePairWait = 10;
// The attributes of nodes, as BNode writes them: "user.name", and its type in "user.name:type".
constexpr std::string_view kUserPrefix = "user.";
constexpr std::string_view kTypeSuffix = ":type";

// "/a/b" gives "/a", and "/a" gives "/" rather than an empty string. A path without a slash gives
// "/" too.
std::string FolderOf(const std::string& path)
{
	const size_t slash = path.rfind('/');
	return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
	const size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name)
{
	// The root already ends in a slash: "/" and "a" give "/a", not "//a", which would fail the
	// string comparisons of paths in _EntryMoved.
	return folder == "/" ? "/" + name : folder + "/" + name;
}

// The inode of the folder at `path`, remembered so that a reference made from the message
// leads back to it; 0 when it is not there.
ino_t FolderNode(const std::string& path)
{
	struct stat stat;
	if (::stat(path.c_str(), &stat) != 0)
		return 0;
	RememberNode(path, stat.st_dev, stat.st_ino);
	return stat.st_ino;
}

// Starts a message with the fields the node opcodes share; the caller adds the rest. Mount
// messages are built without it, as they have no "node".
BMessage NodeMessage(int32 opcode, const node_ref& ref)
{
	BMessage message(B_NODE_MONITOR);
	message.AddInt32("opcode", opcode);
	message.AddInt32("device", static_cast<int32>(ref.device));
	message.AddInt64("node", static_cast<int64>(ref.node));
	return message;
}

// Every flag any of `listeners` watches with.
template <typename Listeners> uint32 FlagsOf(const Listeners& listeners)
{
	uint32 flags = 0;
	for (const auto& listener : listeners)
		flags |= listener.flags;
	return flags;
}

bool SameTime(const timespec& a, const timespec& b)
{
	return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The B_STAT_* flags of what differs; the status change time counts only beside another change.
uint32 StatFields(const struct stat& before, const struct stat& now)
{
	uint32 fields = 0;
	if (before.st_mode != now.st_mode)
		fields |= B_STAT_MODE;
	if (before.st_uid != now.st_uid)
		fields |= B_STAT_UID;
	if (before.st_gid != now.st_gid)
		fields |= B_STAT_GID;
	if (before.st_size != now.st_size)
		fields |= B_STAT_SIZE;
	if (!SameTime(before.st_atim, now.st_atim))
		fields |= B_STAT_ACCESS_TIME;
	if (!SameTime(before.st_mtim, now.st_mtim))
		fields |= B_STAT_MODIFICATION_TIME;
	// This must stay the last comparison, as it depends on the others. A chmod gives B_STAT_MODE
	// and B_STAT_CHANGE_TIME, while a written attribute moves only the change time and gives 0.
	if (fields != 0 && !SameTime(before.st_ctim, now.st_ctim))
		fields |= B_STAT_CHANGE_TIME;
	return fields;
}

} // namespace

NodeMonitorService& NodeMonitorService::Default()
{
	static NodeMonitorService* service = new NodeMonitorService;
	return *service;
}

NodeMonitorService::NodeMonitorService() :
	fInotify(-1),
	fMountTable(-1)
{
}

// Finds or creates the node's watch, merges the flags into the target's listener, and lets _Update
// apply the result. Stopping a node that is not watched is B_OK and does not start the thread.
status_t NodeMonitorService::Watch(const node_ref& ref, uint32 flags, const BMessenger& target)
{
	std::scoped_lock guard(fMutex);
	// This has to come before _Find: it may erase nodes, and a pointer found earlier could then
	// dangle.
	_ForgetGoneTargets();
	WatchedNode* node = _Find(ref);
	if (flags == B_STOP_WATCHING) {
		if (node == nullptr)
			return B_OK;
		std::erase_if(
			node->listeners, [&](const Listener& listener) { return listener.target == target; });
		const int watch = fWatches[ref];
		return _Update(watch);
	}
	if (const status_t status = _StartLocked(); status != B_OK)
		return status;
	if (node == nullptr) {
		std::string path;
		struct stat stat;
		// The path found for the reference may by now lead to something else, so inode and device
		// are both compared before anything is watched.
		if (!NodePath(ref.device, ref.node, &path) || ::lstat(path.c_str(), &stat) != 0 ||
			stat.st_dev != ref.device || stat.st_ino != ref.node)
			return B_ENTRY_NOT_FOUND;
		// IN_MOVE_SELF only makes the mask non-empty, which the kernel demands; _Update below
		// replaces it with the mask the listeners need.
		const int watch = inotify_add_watch(fInotify, path.c_str(), IN_DONT_FOLLOW | IN_MOVE_SELF);
		// For inotify, ENOSPC means that the user's limit of watches is reached, not that a disk
		// is full.
		if (watch < 0)
			return errno == ENOSPC ? status_t(B_NO_MORE_FDS) : StatusForErrno(errno);
		WatchedNode& added = fNodes[watch];
		added.ref = ref;
		added.directory = S_ISDIR(stat.st_mode);
		added.path = path;
		// If this open fails the descriptor stays -1, and the node is then reached by its path, as
		// a folder is.
		if (!added.directory)
			added.descriptor = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
		fWatches[ref] = watch;
		node = &added;
	}
	auto listener = std::find_if(node->listeners.begin(), node->listeners.end(),
		[&](const Listener& each) { return each.target == target; });
	// Kept for undoing a failed _Update. A target with B_WATCH_NAME (1) that adds B_WATCH_STAT (2)
	// holds 3, and goes back to 1 on failure; a new target goes back to 0 and is erased below.
	const uint32 before = listener != node->listeners.end() ? listener->flags : 0;
	if (listener == node->listeners.end())
		node->listeners.push_back({target, flags});
	else
		listener->flags |= flags;
	const int watch = fWatches[ref];
	const status_t status = _Update(watch);
	if (status != B_OK) {
		// Nothing half done: the target watches what it watched before.
		for (Listener& each : node->listeners) {
			if (each.target == target)
				each.flags = before;
		}
		std::erase_if(node->listeners, [](const Listener& each) { return each.flags == 0; });
		if (node->listeners.empty()) {
			inotify_rm_watch(fInotify, watch);
			_Forget(watch);
		}
	}
	return status;
}

status_t NodeMonitorService::WatchMounts(const BMessenger& target, bool watch)
{
	std::scoped_lock guard(fMutex);
	_ForgetGoneTargets();
	// Erasing first serves both cases: it ends the watch, and it keeps a target that asks twice
	// from being listed, and told, twice.
	std::erase(fMountListeners, target);
	if (!watch)
		return B_OK;
	if (const status_t status = _StartLocked(); status != B_OK)
		return status;
	// The table is read only for the first listener. While others are listed, _MountsChanged keeps
	// fMounts up to date, and a new reading here would hide from them a change not yet told.
	if (fMountListeners.empty())
		fMounts = ReadMounts();
	fMountListeners.push_back(target);
	return B_OK;
}

status_t NodeMonitorService::StopWatching(const BMessenger& target)
{
	std::scoped_lock guard(fMutex);
	_ForgetTarget(target);
	_ForgetGoneTargets();
	return B_OK;
}

int32 NodeMonitorService::CountWatchedNodes()
{
	std::scoped_lock guard(fMutex);
	_ForgetGoneTargets();
	return static_cast<int32>(fNodes.size());
}

// An fInotify of 0 or more means started. When inotify_init1 fails it stays -1, so the next call
// tries again. The thread is started last because it reads both descriptors without the lock.
status_t NodeMonitorService::_StartLocked()
{
	if (fInotify >= 0)
		return B_OK;
	fInotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (fInotify < 0)
		return StatusForErrno(errno);
	// The kernel marks the table's descriptor at every mount and unmount.
	fMountTable = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
	std::thread(&NodeMonitorService::_Run, this).detach();
	return B_OK;
}

void NodeMonitorService::_Run()
{
	for (;;) {
		// The mount table always counts as readable, so POLLIN would return at once every time; a
		// change shows as POLLPRI and POLLERR instead. Without the table, only the first
		// descriptor is polled.
		pollfd descriptors[2] = {{fInotify, POLLIN, 0}, {fMountTable, POLLPRI, 0}};
		const nfds_t count = fMountTable >= 0 ? 2 : 1;
		if (::poll(descriptors, count, -1) < 0) {
			if (errno == EINTR)
				continue;
			return;
		}
		std::vector<Delivery> deliveries;
		if ((descriptors[0].revents & POLLIN) != 0) {
			std::vector<Event> events;
			_ReadEvents(&events);
			std::scoped_lock guard(fMutex);
			_Handle(events, &deliveries);
		}
		if (count > 1 && (descriptors[1].revents & (POLLPRI | POLLERR)) != 0) {
			std::scoped_lock guard(fMutex);
			_MountsChanged(&deliveries);
		}
		// Sending happens with the mutex released, so a target that is slow to take its message
		// does not hold up threads calling watch_node or stop_watching.
		_Deliver(deliveries);
	}
}

void NodeMonitorService::_ReadEvents(std::vector<Event>* events)
{
	alignas(inotify_event) char buffer[64 * 1024];
	// Two rounds at most, so a move whose second half never comes delays the batch only briefly.
	// The inner loop ends when the non-blocking read finds the queue empty.
	for (int round = 0; round < 2; round++) {
		for (;;) {
			const ssize_t length = ::read(fInotify, buffer, sizeof(buffer));
			if (length <= 0)
				break;
			for (ssize_t offset = 0; offset < length;) {
				const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
				events->push_back({event->wd, event->mask, event->cookie,
					event->len > 0 ? std::string(event->name) : std::string()});
				// Records vary in length, as len counts the name with its padding of null bytes.
				// For "a.txt" len is 16, so with the 16 byte header the next record starts 32
				// bytes on.
				offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
			}
		}
		// A move's first half whose second has not come yet: wait a moment for it.
		bool waiting = false;
		for (const Event& event : *events) {
			if ((event.mask & IN_MOVED_FROM) != 0) {
				waiting = waiting ||
					std::none_of(events->begin(), events->end(), [&](const Event& other) {
						return (other.mask & IN_MOVED_TO) != 0 && other.cookie == event.cookie;
					});
			}
		}
		pollfd descriptor = {fInotify, POLLIN, 0};
		if (!waiting || ::poll(&descriptor, 1, kMovePairWait) <= 0)
			return;
	}
}

// Works through the batch in order, sending entry and name changes at once and leaving stat and
// attribute changes until the end. Events of a watch already forgotten are skipped, such as the
// IN_IGNORED that follows our own inotify_rm_watch.
void NodeMonitorService::_Handle(std::vector<Event>& events, std::vector<Delivery>* out)
{
	std::vector<int> changed;
	for (size_t i = 0; i < events.size(); i++) {
		Event& event = events[i];
		auto found = fNodes.find(event.watch);
		if (found == fNodes.end())
			continue;
		WatchedNode& node = found->second;
		if ((event.mask & IN_IGNORED) != 0) {
			// The kernel has dropped this watch by itself, so only the tables are cleared. `node`
			// is invalid afterwards.
			_Forget(event.watch);
			continue;
		}
		if ((event.mask & IN_CREATE) != 0)
			_EntryCreated(node, event.name, out);
		if ((event.mask & IN_DELETE) != 0)
			_EntryRemoved(node, event.name, out);
		if ((event.mask & IN_MOVED_FROM) != 0) {
			// The two halves of a rename carry the same cookie, and the IN_MOVED_TO is queued
			// after its IN_MOVED_FROM, so the search starts at the next event.
			auto pair = std::find_if(events.begin() + i + 1, events.end(), [&](const Event& other) {
				return (other.mask & IN_MOVED_TO) != 0 && other.cookie == event.cookie;
			});
			auto destination = pair != events.end() ? fNodes.find(pair->watch) : fNodes.end();
			if (destination != fNodes.end()) {
				_EntryMoved(node, event.name, destination->second, pair->name, out);
				// Clearing the bit keeps the second half from being told again as a
				// B_ENTRY_CREATED when the loop reaches it.
				pair->mask &= ~IN_MOVED_TO;
			} else {
				_EntryRemoved(node, event.name, out);
			}
		}
		if ((event.mask & IN_MOVED_TO) != 0)
			_EntryCreated(node, event.name, out);
		if ((event.mask & IN_MOVE_SELF) != 0)
			_NodeMoved(node, out);
		if ((event.mask & IN_DELETE_SELF) != 0)
			_NodeRemoved(node, out);
		if ((event.mask & (IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE)) != 0) {
			struct stat stat;
			// A file's last link went: with its descriptor open the kernel tells no removal.
			if ((event.mask & IN_ATTRIB) != 0 && node.descriptor >= 0 &&
				::fstat(node.descriptor, &stat) == 0 && stat.st_nlink == 0)
				_NodeRemoved(node, out);
			if (std::find(changed.begin(), changed.end(), event.watch) == changed.end())
				changed.push_back(event.watch);
		}
	}
	// A batch of writes is one change.
	for (const int watch : changed) {
		// Looked up again by number, since a later IN_IGNORED in the batch may have erased the
		// node.
		auto found = fNodes.find(watch);
		if (found == fNodes.end())
			continue;
		_StatChanged(found->second, out);
		_AttributesChanged(found->second, out);
	}
}

// Remembers the new entry's inode, which a later removal can no longer ask for. An entry gone
// again before this lstat is not remembered, so _EntryRemoved finds nothing and neither message is
// sent.
void NodeMonitorService::_EntryCreated(
	WatchedNode& folder, const std::string& name, std::vector<Delivery>* out)
{
	struct stat stat;
	if ((FlagsOf(folder.listeners) & B_WATCH_DIRECTORY) == 0 ||
		::lstat(Join(folder.path, name).c_str(), &stat) != 0)
		return;
	folder.entries[name] = stat.st_ino;
	BMessage message = NodeMessage(B_ENTRY_CREATED, node_ref(folder.ref.device, stat.st_ino));
	message.AddInt64("directory", static_cast<int64>(folder.ref.node));
	message.AddString("name", name.c_str());
	RememberNode(folder.path, folder.ref.device, folder.ref.node);
	std::vector<BMessenger> sentTo;
	_Post(folder, B_WATCH_DIRECTORY, message, &sentTo, out);
}

// Names the removed node from the remembered entries, as the entry itself can no longer be
// examined. A name that is not remembered gives no message.
void NodeMonitorService::_EntryRemoved(
	WatchedNode& folder, const std::string& name, std::vector<Delivery>* out)
{
	auto entry = folder.entries.find(name);
	if (entry == folder.entries.end())
		return;
	const node_ref removed(folder.ref.device, entry->second);
	folder.entries.erase(entry);
	BMessage message = NodeMessage(B_ENTRY_REMOVED, removed);
	message.AddInt64("directory", static_cast<int64>(folder.ref.node));
	message.AddString("name", name.c_str());
	RememberNode(folder.path, folder.ref.device, folder.ref.node);
	std::vector<BMessenger> sentTo;
	// The node's own name watchers hear of it here when it was not seen going already.
	if (WatchedNode* node = _Find(removed); node != nullptr && !node->gone) {
		struct stat stat;
		// Losing one name need not be the end of a node. A file with two hard links still has a
		// link count of 1 here, so its name watchers are not told that it is gone.
		if (!_CurrentStat(*node, &stat) || stat.st_nlink == 0) {
			node->gone = true;
			_Post(*node, B_WATCH_NAME, message, &sentTo, out);
		}
	}
	_Post(folder, B_WATCH_DIRECTORY, message, &sentTo, out);
}

// Tells one move to the watchers of the node and of both folders. The inode comes from the old
// folder's remembered entries, or from the new path when it is not there; with neither, nothing is
// sent.
void NodeMonitorService::_EntryMoved(WatchedNode& from, const std::string& fromName,
	WatchedNode& to, const std::string& toName, std::vector<Delivery>* out)
{
	struct stat stat;
	const std::string oldPath = Join(from.path, fromName);
	const std::string newPath = Join(to.path, toName);
	ino_t inode = 0;
	if (auto entry = from.entries.find(fromName); entry != from.entries.end()) {
		inode = entry->second;
		from.entries.erase(entry);
	} else if (::lstat(newPath.c_str(), &stat) == 0) {
		inode = stat.st_ino;
	} else {
		return;
	}
	if ((FlagsOf(to.listeners) & B_WATCH_DIRECTORY) != 0)
		to.entries[toName] = inode;
	// Watched nodes at or below the old place are now below the new one.
	for (auto& [watch, node] : fNodes) {
		// Moving "/a/b" to "/c/d" turns "/a/b/x" into "/c/d/x". The slash added to the prefix
		// keeps a neighbour such as "/a/bc" as it is.
		if (node.path == oldPath)
			node.path = newPath;
		else if (node.path.starts_with(oldPath + "/"))
			node.path = newPath + node.path.substr(oldPath.size());
	}
	const node_ref moved(from.ref.device, inode);
	BMessage message = NodeMessage(B_ENTRY_MOVED, moved);
	message.AddInt64("from directory", static_cast<int64>(from.ref.node));
	message.AddInt64("to directory", static_cast<int64>(to.ref.node));
	message.AddString("name", toName.c_str());
	message.AddString("from name", fromName.c_str());
	RememberNode(from.path, from.ref.device, from.ref.node);
	RememberNode(to.path, to.ref.device, to.ref.node);
	std::vector<BMessenger> sentTo;
	if (WatchedNode* node = _Find(moved)) {
		// The node's own IN_MOVE_SELF comes after the folders' events; the flag makes _NodeMoved
		// pass over it. The shared sentTo gives a target watching node and folders one message.
		node->moveTold = true;
		_Post(*node, B_WATCH_NAME, message, &sentTo, out);
	}
	_Post(from, B_WATCH_DIRECTORY, message, &sentTo, out);
	_Post(to, B_WATCH_DIRECTORY, message, &sentTo, out);
}

// Handles a move that no pair of folder events has told. The message needs the old path as well as
// the new, so node.path is replaced only once it is filled.
void NodeMonitorService::_NodeMoved(WatchedNode& node, std::vector<Delivery>* out)
{
	if (node.moveTold) {
		node.moveTold = false;
		return;
	}
	if (node.gone)
		return;
	const std::string newPath = _NewPath(node);
	if (newPath.empty()) {
		// A folder moved out of its folder where no watched folder saw it arrive.
		_NodeRemoved(node, out);
		return;
	}
	BMessage message = NodeMessage(B_ENTRY_MOVED, node.ref);
	message.AddInt64("from directory", static_cast<int64>(FolderNode(FolderOf(node.path))));
	message.AddInt64("to directory", static_cast<int64>(FolderNode(FolderOf(newPath))));
	message.AddString("name", LeafOf(newPath).c_str());
	message.AddString("from name", LeafOf(node.path).c_str());
	node.path = newPath;
	std::vector<BMessenger> sentTo;
	_Post(node, B_WATCH_NAME, message, &sentTo, out);
}

std::string NodeMonitorService::_NewPath(const WatchedNode& node) const
{
	if (node.descriptor >= 0) {
		char buffer[B_PATH_NAME_LENGTH];
		const std::string link = "/proc/self/fd/" + std::to_string(node.descriptor);
		const ssize_t length = ::readlink(link.c_str(), buffer, sizeof(buffer) - 1);
		if (length <= 0 || buffer[0] != '/')
			return std::string();
		// readlink does not end the text with a null byte, so the length it returned is needed
		// here.
		return std::string(buffer, static_cast<size_t>(length));
	}
	// A folder keeps no descriptor; renamed in its folder, it is found there by its inode.
	const std::string folder = FolderOf(node.path);
	DIR* directory = ::opendir(folder.c_str());
	if (directory == nullptr)
		return std::string();
	std::string found;
	while (const dirent* entry = ::readdir(directory)) {
		if (entry->d_ino == node.ref.node && strcmp(entry->d_name, ".") != 0 &&
			strcmp(entry->d_name, "..") != 0) {
			found = Join(folder, entry->d_name);
			break;
		}
	}
	::closedir(directory);
	struct stat stat;
	// The inode number from the listing is not proof enough: it is unique only within one file
	// system, and for a mount point it can be that of the covered folder. lstat confirms both
	// inode and device.
	if (found.empty() || ::lstat(found.c_str(), &stat) != 0 || stat.st_ino != node.ref.node ||
		stat.st_dev != node.ref.device)
		return std::string();
	return found;
}

// Can be reached by a lost last link, by IN_DELETE_SELF, or by a folder that cannot be found
// again; `gone` lets only the first of them send a message.
void NodeMonitorService::_NodeRemoved(WatchedNode& node, std::vector<Delivery>* out)
{
	if (node.gone)
		return;
	node.gone = true;
	// Let go of the node, so that the file system may free it.
	if (node.descriptor >= 0) {
		::close(node.descriptor);
		node.descriptor = -1;
	}
	BMessage message = NodeMessage(B_ENTRY_REMOVED, node.ref);
	message.AddInt64("directory", static_cast<int64>(FolderNode(FolderOf(node.path))));
	message.AddString("name", LeafOf(node.path).c_str());
	std::vector<BMessenger> sentTo;
	_Post(node, B_WATCH_NAME, message, &sentTo, out);
}

void NodeMonitorService::_StatChanged(WatchedNode& node, std::vector<Delivery>* out)
{
	struct stat stat;
	if ((FlagsOf(node.listeners) & B_WATCH_STAT) == 0 || !_CurrentStat(node, &stat))
		return;
	const uint32 fields = StatFields(node.stat, stat);
	// Stored even when nothing is to be told, so that the next comparison starts from the latest
	// state.
	node.stat = stat;
	if (fields == 0)
		return;
	BMessage message = NodeMessage(B_STAT_CHANGED, node.ref);
	message.AddInt32("fields", static_cast<int32>(fields));
	std::vector<BMessenger> sentTo;
	_Post(node, B_WATCH_STAT, message, &sentTo, out);
}

// Compares the attributes remembered with those read now: names only in the old set were removed,
// names only in the new were created, and a different type, size or hash is a change. Writing the
// same value and type again sends nothing.
void NodeMonitorService::_AttributesChanged(WatchedNode& node, std::vector<Delivery>* out)
{
	if ((FlagsOf(node.listeners) & B_WATCH_ATTR) == 0 || node.gone)
		return;
	std::map<std::string, Attribute> now = _ReadAttributes(node);
	const auto post = [&](const std::string& name, int32 cause) {
		BMessage message = NodeMessage(B_ATTR_CHANGED, node.ref);
		message.AddString("attr", name.c_str());
		message.AddInt32("cause", cause);
		std::vector<BMessenger> sentTo;
		_Post(node, B_WATCH_ATTR, message, &sentTo, out);
	};
	for (const auto& [name, attribute] : node.attributes) {
		if (!now.contains(name))
			post(name, B_ATTR_REMOVED);
	}
	for (const auto& [name, attribute] : now) {
		auto before = node.attributes.find(name);
		if (before == node.attributes.end())
			post(name, B_ATTR_CREATED);
		else if (!(before->second == attribute))
			post(name, B_ATTR_CHANGED);
	}
	node.attributes = std::move(now);
}

// Compares the two tables by device number alone, so mounting a device that is already mounted
// elsewhere sends nothing. Unmounts are put before mounts, and fMounts is replaced even when there
// are no listeners.
void NodeMonitorService::_MountsChanged(std::vector<Delivery>* out)
{
	std::vector<Mount> now = ReadMounts();
	const auto has = [](const std::vector<Mount>& mounts, dev_t device) {
		return std::any_of(mounts.begin(), mounts.end(),
			[&](const Mount& mount) { return mount.device == device; });
	};
	std::vector<BMessage> messages;
	for (const Mount& mount : fMounts) {
		if (!has(now, mount.device)) {
			BMessage message(B_NODE_MONITOR);
			message.AddInt32("opcode", B_DEVICE_UNMOUNTED);
			message.AddInt32("device", static_cast<int32>(mount.device));
			messages.push_back(message);
		}
	}
	for (const Mount& mount : now) {
		if (has(fMounts, mount.device))
			continue;
		BMessage message(B_NODE_MONITOR);
		message.AddInt32("opcode", B_DEVICE_MOUNTED);
		message.AddInt32("new device", static_cast<int32>(mount.device));
		// The folder it covers: its parent's entry, as the parent's file system lists it.
		struct stat parent;
		const std::string folder = FolderOf(mount.mountPoint);
		const std::string leaf = LeafOf(mount.mountPoint);
		// The root has no parent entry, so its message goes without "device" and "directory". The
		// parent is listed because a stat of the mount point would give the root of the new
		// volume, not the folder beneath it.
		if (mount.mountPoint != "/" && ::stat(folder.c_str(), &parent) == 0) {
			message.AddInt32("device", static_cast<int32>(parent.st_dev));
			if (DIR* directory = ::opendir(folder.c_str())) {
				while (const dirent* entry = ::readdir(directory)) {
					if (leaf == entry->d_name) {
						message.AddInt64("directory", static_cast<int64>(entry->d_ino));
						break;
					}
				}
				::closedir(directory);
			}
		}
		messages.push_back(message);
	}
	fMounts = std::move(now);
	for (const BMessage& message : messages) {
		for (const BMessenger& target : fMountListeners)
			out->push_back({target, message});
	}
}

void NodeMonitorService::_Deliver(std::vector<Delivery>& deliveries)
{
	std::vector<BMessenger> gone;
	for (Delivery& delivery : deliveries) {
		// Once a target has been found gone, its other messages in the batch are not tried.
		if (std::find(gone.begin(), gone.end(), delivery.target) != gone.end())
			continue;
		if (delivery.target.SendMessage(&delivery.message) == B_BAD_PORT_ID)
			gone.push_back(delivery.target);
	}
	if (gone.empty())
		return;
	std::scoped_lock guard(fMutex);
	for (const BMessenger& target : gone)
		_ForgetTarget(target);
}

// `sentTo` carries over between calls for the same change, so a target reached through one node is
// passed over at the next.
void NodeMonitorService::_Post(const WatchedNode& node, uint32 flags, const BMessage& message,
	std::vector<BMessenger>* sentTo, std::vector<Delivery>* out)
{
	for (const Listener& listener : node.listeners) {
		if ((listener.flags & flags) == 0 ||
			std::find(sentTo->begin(), sentTo->end(), listener.target) != sentTo->end())
			continue;
		sentTo->push_back(listener.target);
		out->push_back({listener.target, message});
	}
}

NodeMonitorService::WatchedNode* NodeMonitorService::_Find(const node_ref& ref)
{
	auto watch = fWatches.find(ref);
	// fNodes and fWatches are filled together in Watch and emptied together in _Forget; at()
	// throws if they ever disagree.
	return watch != fWatches.end() ? &fNodes.at(watch->second) : nullptr;
}

// Must follow each change to a node's listeners, with `watch` present in fNodes. Without flags
// left the node is erased, so references to it must not be used after the call.
status_t NodeMonitorService::_Update(int watch)
{
	WatchedNode& node = fNodes.at(watch);
	const uint32 flags = FlagsOf(node.listeners);
	if (flags == 0) {
		inotify_rm_watch(fInotify, watch);
		_Forget(watch);
		return B_OK;
	}
	uint32 mask = IN_DONT_FOLLOW;
	if ((flags & B_WATCH_NAME) != 0)
		mask |= kNameMask;
	if ((flags & B_WATCH_STAT) != 0)
		mask |= kStatMask;
	if ((flags & B_WATCH_ATTR) != 0)
		mask |= kAttrMask;
	if ((flags & B_WATCH_DIRECTORY) != 0 && node.directory)
		mask |= kDirectoryMask;
	// A watch is set by path; the node must still be where it was last seen.
	struct stat stat;
	if (!_CurrentStat(node, &stat))
		return B_ENTRY_NOT_FOUND;
	// A node with a descriptor is reached through its link in /proc, wherever it has moved. That
	// link has to be followed, so IN_DONT_FOLLOW is set only for plain paths.
	const std::string path =
		node.descriptor >= 0 ? "/proc/self/fd/" + std::to_string(node.descriptor) : node.path;
	const uint32 follow = node.descriptor >= 0 ? 0 : IN_DONT_FOLLOW;
	// For a node already watched, the kernel replaces the mask and returns the same number.
	// Another number means that the path led to a different node.
	if (inotify_add_watch(fInotify, path.c_str(), (mask & ~IN_DONT_FOLLOW) | follow) != watch)
		return B_ERROR;
	// Entries are read only when none are held, as the folder's events keep them current from then
	// on. Stat and attributes are taken anew at each call.
	if ((flags & B_WATCH_DIRECTORY) != 0 && node.directory && node.entries.empty())
		_ReadEntries(node);
	else if ((flags & B_WATCH_DIRECTORY) == 0)
		node.entries.clear();
	if ((flags & B_WATCH_STAT) != 0)
		node.stat = stat;
	if ((flags & B_WATCH_ATTR) != 0)
		node.attributes = _ReadAttributes(node);
	else
		node.attributes.clear();
	return B_OK;
}

void NodeMonitorService::_Forget(int watch)
{
	auto found = fNodes.find(watch);
	if (found == fNodes.end())
		return;
	if (found->second.descriptor >= 0)
		::close(found->second.descriptor);
	// The reference is stored inside the node, so this has to come before the node is erased.
	fWatches.erase(found->second.ref);
	fNodes.erase(found);
}

void NodeMonitorService::_ForgetTarget(const BMessenger& target)
{
	std::erase(fMountListeners, target);
	std::vector<int> emptied;
	for (auto& [watch, node] : fNodes) {
		if (std::erase_if(node.listeners,
				[&](const Listener& listener) { return listener.target == target; }) > 0)
			emptied.push_back(watch);
	}
	// Done after the loop because _Update may erase from fNodes, which would break the iteration.
	// The list holds every node that lost a listener, including those that still have others.
	for (const int watch : emptied)
		_Update(watch);
}

void NodeMonitorService::_ForgetGoneTargets()
{
	std::erase_if(fMountListeners, [](const BMessenger& target) { return !target.IsValid(); });
	std::vector<int> emptied;
	for (auto& [watch, node] : fNodes) {
		if (std::erase_if(node.listeners,
				[](const Listener& listener) { return !listener.target.IsValid(); }) > 0)
			emptied.push_back(watch);
	}
	for (const int watch : emptied)
		_Update(watch);
}

bool NodeMonitorService::_CurrentStat(const WatchedNode& node, struct stat* stat) const
{
	const int result =
		node.descriptor >= 0 ? ::fstat(node.descriptor, stat) : ::lstat(node.path.c_str(), stat);
	// A path may by now lead to another node, so success also requires the inode and device to
	// match.
	return result == 0 && stat->st_ino == node.ref.node && stat->st_dev == node.ref.device;
}

std::map<std::string, NodeMonitorService::Attribute> NodeMonitorService::_ReadAttributes(
	const WatchedNode& node) const
{
	std::map<std::string, Attribute> attributes;
	// An O_PATH descriptor reads attributes through its link in /proc, which leads to the node.
	const bool byDescriptor = node.descriptor >= 0;
	const std::string path =
		byDescriptor ? "/proc/self/fd/" + std::to_string(node.descriptor) : node.path;
	// The link in /proc must be followed to reach the node, while a plain path must not be, or a
	// symbolic link would give its target's attributes.
	const auto list = byDescriptor ? ::listxattr : ::llistxattr;
	const auto get = byDescriptor ? ::getxattr : ::lgetxattr;
	std::vector<char> names;
	for (;;) {
		const ssize_t size = list(path.c_str(), nullptr, 0);
		if (size <= 0)
			return attributes;
		names.resize(static_cast<size_t>(size));
		const ssize_t got = list(path.c_str(), names.data(), names.size());
		if (got >= 0) {
			names.resize(static_cast<size_t>(got));
			break;
		}
		// ERANGE means that the list grew between asking its size and reading it, so both steps
		// are done again.
		if (errno != ERANGE)
			return attributes;
	}
	std::vector<char> value;
	for (size_t offset = 0; offset < names.size();) {
		const std::string full(names.data() + offset);
		// Names come one after another, each ended by a null byte: after "user.a" (6 characters)
		// the next starts 7 further on.
		offset += full.size() + 1;
		if (!full.starts_with(kUserPrefix))
			continue;
		std::string name = full.substr(kUserPrefix.size());
		const ssize_t size = get(path.c_str(), full.c_str(), nullptr, 0);
		if (size < 0)
			continue;
		value.resize(static_cast<size_t>(size));
		const ssize_t got = get(path.c_str(), full.c_str(), value.data(), value.size());
		if (got < 0)
			continue;
		const std::string_view bytes(value.data(), static_cast<size_t>(got));
		if (name.ends_with(kTypeSuffix)) {
			// "user.color" and "user.color:type" both end up under "color", in whichever order
			// they are listed.
			name.resize(name.size() - kTypeSuffix.size());
			uint32 type = 0;
			// A stored type shorter than four bytes fills only the first ones; the rest stay 0.
			memcpy(&type, bytes.data(), std::min(bytes.size(), sizeof(type)));
			attributes[name].type = type;
		} else {
			Attribute& attribute = attributes[name];
			attribute.size = bytes.size();
			attribute.hash = std::hash<std::string_view>()(bytes);
			attribute.hasValue = true;
		}
	}
	// A type whose value is missing is not an attribute and must not be told as one.
	std::erase_if(attributes, [](const auto& each) { return !each.second.hasValue; });
	return attributes;
}

// Replaces the remembered entries with the folder's present ones; they stay empty if it cannot be
// opened.
void NodeMonitorService::_ReadEntries(WatchedNode& node)
{
	node.entries.clear();
	DIR* directory = ::opendir(node.path.c_str());
	if (directory == nullptr)
		return;
	while (const dirent* entry = ::readdir(directory)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			node.entries[entry->d_name] = entry->d_ino;
	}
	::closedir(directory);
}

} // namespace saffron

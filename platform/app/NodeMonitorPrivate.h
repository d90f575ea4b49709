// The process's one node watcher: inotify watches shared by every target, and the thread that
// turns the kernel's events into B_NODE_MONITOR messages.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <Message.h>
#include <Messenger.h>
#include <Node.h>
#include <SupportDefs.h>

#include "storage/MountTablePrivate.h"

namespace saffron {

// One inotify watch per watched node, whatever the number of targets watching it; a node's
// watch goes once its last target stops watching it or is gone (a target's looper that quit is
// noticed at its next message, and at every watch_node and stop_watching). The thread starts
// with the first watch and lives as long as the process.
class NodeMonitorService {
public:
	// The one service; never destroyed, so its thread may run until the process ends.
	static NodeMonitorService& Default();

	NodeMonitorService(const NodeMonitorService&) = delete;
	NodeMonitorService& operator=(const NodeMonitorService&) = delete;

	// `flags` without B_WATCH_MOUNT; B_STOP_WATCHING ends the target's watch of the node.
	status_t Watch(const node_ref& node, uint32 flags, const BMessenger& target);
	status_t WatchMounts(const BMessenger& target, bool watch);
	status_t StopWatching(const BMessenger& target);

	// How many nodes the kernel watches for the process, after forgetting the targets that
	// are gone.
	int32 CountWatchedNodes();

private:
	struct Listener {
		BMessenger target;
		uint32 flags;
	};
	// What is compared to see an attribute change, without keeping its value.
	struct Attribute {
		uint32 type = 0;
		size_t size = 0;
		size_t hash = 0;
		bool hasValue = false;

		bool operator==(const Attribute& other) const = default;
	};
	struct WatchedNode {
		node_ref ref;
		bool directory = false;
		// Where the node was last seen.
		std::string path;
		// An O_PATH descriptor of a node that is not a directory: it finds the node wherever
		// it moves. Directories keep none, as an open one would hide its removal from inotify.
		int descriptor = -1;
		std::vector<Listener> listeners;
		// Its entries' inodes, while a target watches the directory: a removed entry's node.
		std::map<std::string, ino_t> entries;
		// Its stat and attributes as last seen, while a target watches them.
		struct stat stat = {};
		std::map<std::string, Attribute> attributes;
		// Its entry's removal has been told.
		bool gone = false;
		// The move its IN_MOVE_SELF reports has been told with the folders' event.
		bool moveTold = false;
	};
	struct Event {
		int watch;
		uint32 mask;
		uint32 cookie;
		std::string name;
	};
	struct Delivery {
		BMessenger target;
		BMessage message;
	};

	NodeMonitorService();
	~NodeMonitorService() = delete;

	// Opens the inotify instance and starts the thread, once.
	status_t _StartLocked();
	void _Run();
	// Reads what the kernel has queued, and a moment more while a move waits for its pair.
	void _ReadEvents(std::vector<Event>* events);
	void _Handle(std::vector<Event>& events, std::vector<Delivery>* deliveries);
	void _MountsChanged(std::vector<Delivery>* deliveries);
	// Sends outside the lock; a target that is gone is forgotten.
	void _Deliver(std::vector<Delivery>& deliveries);

	void _EntryCreated(WatchedNode& folder, const std::string& name, std::vector<Delivery>* out);
	void _EntryRemoved(WatchedNode& folder, const std::string& name, std::vector<Delivery>* out);
	void _EntryMoved(WatchedNode& from, const std::string& fromName, WatchedNode& to,
		const std::string& toName, std::vector<Delivery>* out);
	void _NodeMoved(WatchedNode& node, std::vector<Delivery>* out);
	void _NodeRemoved(WatchedNode& node, std::vector<Delivery>* out);
	// Where the node moved to, when it can be found; "" otherwise.
	std::string _NewPath(const WatchedNode& node) const;
	void _StatChanged(WatchedNode& node, std::vector<Delivery>* out);
	void _AttributesChanged(WatchedNode& node, std::vector<Delivery>* out);

	// Adds a copy of `message` for every listener of `node` with one of `flags`, each target
	// once however many nodes name it.
	void _Post(const WatchedNode& node, uint32 flags, const BMessage& message,
		std::vector<BMessenger>* sentTo, std::vector<Delivery>* out);
	WatchedNode* _Find(const node_ref& ref);
	// Sets the kernel's mask from the listeners, and keeps what they need; the watch goes
	// without listeners.
	status_t _Update(int watch);
	void _Forget(int watch);
	void _ForgetTarget(const BMessenger& target);
	void _ForgetGoneTargets();
	// The node's current stat, through its descriptor or its path.
	bool _CurrentStat(const WatchedNode& node, struct stat* stat) const;
	std::map<std::string, Attribute> _ReadAttributes(const WatchedNode& node) const;
	void _ReadEntries(WatchedNode& node);

	std::mutex fMutex;
	int fInotify;
	int fMountTable;
	// By inotify watch descriptor.
	std::map<int, WatchedNode> fNodes;
	std::map<node_ref, int> fWatches;
	std::vector<BMessenger> fMountListeners;
	std::vector<Mount> fMounts;
};

} // namespace saffron

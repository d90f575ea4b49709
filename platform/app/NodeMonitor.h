// Node monitoring: watching nodes, folders and mounts, with the changes sent as messages.
#pragma once

#include <AppDefs.h>
#include <Messenger.h>
#include <Node.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;

// What watch_node watches; the flags given for a node add to those its target had.
enum {
	B_STOP_WATCHING = 0x0000,
	// The node's entry is renamed, moved or removed.
	B_WATCH_NAME = 0x0001,
	// Its stat information changes.
	B_WATCH_STAT = 0x0002,
	// Its attributes change.
	B_WATCH_ATTR = 0x0004,
	// Entries appear in, leave or move within the directory.
	B_WATCH_DIRECTORY = 0x0008,
	B_WATCH_ALL = 0x000f,
	// Volumes are mounted and unmounted (with a null node).
	B_WATCH_MOUNT = 0x0010,
};

// The "opcode" of a B_NODE_MONITOR message.
#define B_ENTRY_CREATED 1
#define B_ENTRY_REMOVED 2
#define B_ENTRY_MOVED 3
#define B_STAT_CHANGED 4
#define B_ATTR_CHANGED 5
#define B_DEVICE_MOUNTED 6
#define B_DEVICE_UNMOUNTED 7

// The "cause" of a B_ATTR_CHANGED message: the attribute was created or removed, or (as
// B_ATTR_CHANGED) its value or type changed.
#define B_ATTR_CREATED 1
#define B_ATTR_REMOVED 2

// Watches `node` for what `flags` names and sends each change to `target` as a B_NODE_MONITOR
// message. The fields: "opcode" (int32), "device" (int32) and "node" (int64) always; for
// B_ENTRY_CREATED and B_ENTRY_REMOVED "directory" (int64) and "name" (string); for
// B_ENTRY_MOVED "from directory", "to directory" (int64), "name" and "from name"; for
// B_STAT_CHANGED "fields" (int32, the B_STAT_* flags of what changed); for B_ATTR_CHANGED
// "attr" (string) and "cause" (int32); for B_DEVICE_MOUNTED "new device", "device" and
// "directory" (the folder it covers); for B_DEVICE_UNMOUNTED "device".
//
// The node is found by its reference, which must have come from this process (GetNodeRef, or
// the folder of an entry_ref). B_STOP_WATCHING ends the target's watching of the node; a null
// node goes with B_WATCH_MOUNT or B_STOP_WATCHING alone. B_OK; B_BAD_VALUE for a bad node,
// flags or target; B_ENTRY_NOT_FOUND when the node cannot be found; B_NO_MORE_FDS when the
// system's limit of watches is reached. A target whose looper is gone is forgotten with its
// watches.
//
// On Linux: an entry moved between two folders that are both watched is one B_ENTRY_MOVED; moved
// out of every watched folder it is a B_ENTRY_REMOVED there, and moved in from an unwatched one a
// B_ENTRY_CREATED. A watched file is followed wherever it goes, a watched folder within its
// folder; a folder that moves elsewhere, where no watched folder sees it arrive, gives its
// B_WATCH_NAME targets a B_ENTRY_REMOVED. A change of
// the status change time alone (an attribute was written) is not a B_STAT_CHANGED.
_EXPORT status_t watch_node(const node_ref* node, uint32 flags, BMessenger target);
_EXPORT status_t watch_node(
	const node_ref* node, uint32 flags, const BHandler* handler, const BLooper* looper = nullptr);

// Ends every watch of the target, mounts included: B_OK (also when it watched nothing), or
// B_BAD_VALUE for a messenger that never had a target.
_EXPORT status_t stop_watching(BMessenger target);
_EXPORT status_t stop_watching(const BHandler* handler, const BLooper* looper = nullptr);

// watch_node and stop_watching: the public calls of node monitoring.
#include "NodeMonitor.h"

#include <Handler.h>
#include <Looper.h>

#include "NodeMonitorPrivate.h"

using saffron::NodeMonitorService;

// Checks a request's target, flags and node, then splits it between the service's mount list and
// its node watches. The handler and looper forms build a messenger first and pass it on, so the
// rules are kept in one place.
status_t watch_node(const node_ref* node, uint32 flags, BMessenger target)
{
	if (!target.IsValid() || (flags & ~(B_WATCH_ALL | B_WATCH_MOUNT)) != 0)
		return B_BAD_VALUE;
	NodeMonitorService& service = NodeMonitorService::Default();
	if (node == nullptr) {
		if (flags == B_STOP_WATCHING)
			return service.WatchMounts(target, false);
		if (flags != B_WATCH_MOUNT)
			return B_BAD_VALUE;
	}
	if ((flags & B_WATCH_MOUNT) != 0) {
		if (const status_t status = service.WatchMounts(target, true); status != B_OK)
			return status;
	}
	// With a node and B_WATCH_MOUNT alone (0x0010), the work is done here. Going on would pass
	// flags & B_WATCH_ALL, which is 0, and Watch would take that as B_STOP_WATCHING.
	if (node == nullptr || (flags != B_STOP_WATCHING && (flags & B_WATCH_ALL) == 0))
		return B_OK;
	return service.Watch(*node, flags & B_WATCH_ALL, target);
}

status_t watch_node(
	const node_ref* node, uint32 flags, const BHandler* handler, const BLooper* looper)
{
	status_t status = B_OK;
	const BMessenger target(handler, looper, &status);
	if (status != B_OK)
		return B_BAD_VALUE;
	return watch_node(node, flags, target);
}

status_t stop_watching(BMessenger target)
{
	// A target whose looper is gone is forgotten too; only one that never was is refused.
	if (!target.IsTargetLocal())
		return B_BAD_VALUE;
	return NodeMonitorService::Default().StopWatching(target);
}

status_t stop_watching(const BHandler* handler, const BLooper* looper)
{
	status_t status = B_OK;
	const BMessenger target(handler, looper, &status);
	if (status != B_OK)
		return B_BAD_VALUE;
	return stop_watching(target);
}

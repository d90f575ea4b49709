// BVolumeRoster: the mount table's volumes, and mount watching through the node monitor.
#include "VolumeRoster.h"

#include <sys/stat.h>

#include <NodeMonitor.h>

#include "storage/MountTablePrivate.h"

// Walks the mount table by position and leaves mount watching to the node monitor. fTarget records
// the one watch in force, which StartWatching replaces and the destructor ends.
BVolumeRoster::BVolumeRoster() :
	fCookie(0)
{
}

BVolumeRoster::~BVolumeRoster()
{
	StopWatching();
}

status_t BVolumeRoster::GetNextVolume(BVolume* volume)
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	// Read afresh on each call; fCookie is an index into the current table, not into a saved list.
	const std::vector<saffron::Mount> mounts = saffron::ReadMounts();
	// A volume unmounted since it was listed is passed over.
	while (fCookie >= 0 && static_cast<size_t>(fCookie) < mounts.size()) {
		if (volume->SetTo(mounts[static_cast<size_t>(fCookie++)].device) == B_OK)
			return B_OK;
	}
	return B_BAD_VALUE;
}

void BVolumeRoster::Rewind()
{
	fCookie = 0;
}

status_t BVolumeRoster::GetBootVolume(BVolume* volume)
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	struct stat root;
	if (::stat("/", &root) != 0)
		return B_ERROR;
	return volume->SetTo(root.st_dev);
}

status_t BVolumeRoster::StartWatching(BMessenger target)
{
	StopWatching();
	const status_t status = watch_node(nullptr, B_WATCH_MOUNT, target);
	// The old watch is already stopped, so after a failure fTarget stays empty and nothing is
	// watched.
	if (status == B_OK)
		fTarget = target;
	return status;
}

void BVolumeRoster::StopWatching()
{
	// An empty messenger has no local target, so stopping twice does nothing.
	if (!fTarget.IsTargetLocal())
		return;
	watch_node(nullptr, B_STOP_WATCHING, fTarget);
	fTarget = BMessenger();
}

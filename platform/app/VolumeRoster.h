// The volume roster: every mounted volume, the boot volume, and watching mounts.
#pragma once

#include <Application.h>
#include <Messenger.h>
#include <SupportDefs.h>
#include <Volume.h>

// Lists the volumes of the process's mount table in its order, each device once.
class _EXPORT BVolumeRoster {
public:
	BVolumeRoster();
	// Stops watching.
	virtual ~BVolumeRoster();

	// The next volume: B_OK, or B_BAD_VALUE after the last; Rewind starts again.
	status_t GetNextVolume(BVolume* volume);
	void Rewind();
	// The volume of the root folder.
	status_t GetBootVolume(BVolume* volume);

	// Sends B_NODE_MONITOR messages for mounts and unmounts (B_DEVICE_MOUNTED,
	// B_DEVICE_UNMOUNTED) to `target` until StopWatching; a second call replaces the target.
	status_t StartWatching(BMessenger target = be_app_messenger);
	void StopWatching();
	// The target being sent to; not valid while not watching.
	BMessenger Messenger() const { return fTarget; }

private:
	int32 fCookie;
	BMessenger fTarget;
};

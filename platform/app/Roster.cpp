// The roster: what it knows of running applications, and app_info.
#include "Roster.h"

#include <cstdint>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include <List.h>
#include <Path.h>

#include "ApplicationPrivate.h"
#include "RosterPrivate.h"

using saffron::RunningApp;
using saffron::RunningApps;

namespace {

// Holds no list of its own: the methods below ask RunningApps::Default() each time.
const BRoster sRoster;

// The real path of the program `ref` names; empty when it names nothing.
std::string RealPath(const entry_ref* ref)
{
	BPath path(ref);
	return path.InitCheck() == B_OK ? saffron::RealPath(path.Path()) : std::string();
}

void Fill(const RunningApp& app, app_info* info)
{
	*info = app_info();
	// The reset above clears what an earlier use left in `info`; port isn't set here and stays -1.
	info->thread = app.thread;
	info->team = app.team;
	info->flags = app.flags;
	if (!app.path.empty())
		get_ref_for_path(app.path.c_str(), &info->ref);
	// The copy stops one short of the limit, and the signature was zeroed by the reset, so one
	// that is too long is cut but still ended by a zero.
	strncpy(info->signature, app.signature.c_str(), B_MIME_TYPE_LENGTH - 1);
}

bool HasSignature(const RunningApp& app, const char* signature)
{
	// Case is ignored. An application without a signature never matches, even when the caller asks
	// for an empty one.
	return !app.signature.empty() && strcasecmp(app.signature.c_str(), signature) == 0;
}

// The first running application `matches` accepts.
template <typename Match> status_t Find(Match matches, app_info* info)
{
	// If several applications match, the first in list order is reported. Without a match `info`
	// isn't touched.
	for (const RunningApp& app : RunningApps::Default().List()) {
		if (matches(app)) {
			Fill(app, info);
			return B_OK;
		}
	}
	return B_ERROR;
}

} // namespace

const BRoster* be_roster = &sRoster;

app_info::app_info() :
	thread(-1),
	team(-1),
	port(-1),
	flags(0),
	signature{}
{
}

app_info::~app_info() = default;

BRoster::BRoster() = default;

BRoster::~BRoster() = default;

bool BRoster::IsRunning(const char* signature) const
{
	// Error codes are negative and TeamFor returns them in place of a team, so a failed lookup
	// counts as not running.
	return TeamFor(signature) >= 0;
}

bool BRoster::IsRunning(const entry_ref* ref) const
{
	return TeamFor(ref) >= 0;
}

team_id BRoster::TeamFor(const char* signature) const
{
	app_info info;
	const status_t status = GetAppInfo(signature, &info);
	return status == B_OK ? info.team : status;
}

team_id BRoster::TeamFor(const entry_ref* ref) const
{
	app_info info;
	const status_t status = GetAppInfo(ref, &info);
	return status == B_OK ? info.team : status;
}

void BRoster::GetAppList(BList* teamList) const
{
	if (teamList == nullptr)
		return;
	// Each item is the team number itself stored in the pointer, so there is nothing to free;
	// callers cast it back. Items are added to what the list already holds.
	for (const RunningApp& app : RunningApps::Default().List())
		teamList->AddItem(reinterpret_cast<void*>(static_cast<intptr_t>(app.team)));
}

void BRoster::GetAppList(const char* signature, BList* teamList) const
{
	if (signature == nullptr || teamList == nullptr)
		return;
	for (const RunningApp& app : RunningApps::Default().List()) {
		if (HasSignature(app, signature))
			teamList->AddItem(reinterpret_cast<void*>(static_cast<intptr_t>(app.team)));
	}
}

status_t BRoster::GetAppInfo(const char* signature, app_info* info) const
{
	if (signature == nullptr || info == nullptr)
		return B_BAD_VALUE;
	return Find([&](const RunningApp& app) { return HasSignature(app, signature); }, info);
}

status_t BRoster::GetAppInfo(const entry_ref* ref, app_info* info) const
{
	if (ref == nullptr || info == nullptr)
		return B_BAD_VALUE;
	const std::string path = RealPath(ref);
	// An empty path must stop here, or it would equal the empty path of a running application
	// whose program isn't known.
	if (path.empty())
		return B_ERROR;
	return Find([&](const RunningApp& app) { return app.path == path; }, info);
}

status_t BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	const status_t status = Find([&](const RunningApp& app) { return app.team == team; }, info);
	// A failed search becomes B_BAD_TEAM_ID, so callers can tell an unknown team from a null
	// `info`.
	return status == B_OK ? static_cast<status_t>(B_OK) : B_BAD_TEAM_ID;
}

status_t BRoster::StartWatching(BMessenger target, uint32 eventMask) const
{
	if (!target.IsValid())
		return B_BAD_VALUE;
	RunningApps::Default().AddWatcher(target, eventMask);
	return B_OK;
}

status_t BRoster::StopWatching(BMessenger target) const
{
	// A target that RemoveWatcher reports false for gives B_BAD_VALUE.
	return RunningApps::Default().RemoveWatcher(target) ? static_cast<status_t>(B_OK) : B_BAD_VALUE;
}

status_t BRoster::GetActiveAppInfo(app_info* info) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	// The only application reported as active is this process, looked up by its process id as the
	// team. It fails if no window is active or the process isn't in the running list.
	if (!saffron::IsAnyWindowActive() ||
		GetRunningAppInfo(static_cast<team_id>(getpid()), info) != B_OK)
		return B_ERROR;
	return B_OK;
}

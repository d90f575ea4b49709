// The roster: the running applications this program knows of, and launching programs.
#pragma once

#include <Entry.h>
#include <Messenger.h>
#include <Mime.h>
#include <OS.h>
#include <SupportDefs.h>

class BList;
class BMessage;

// An application's launch flags: how many may run at once, and what it accepts.
#define B_SINGLE_LAUNCH (0x0)
#define B_MULTIPLE_LAUNCH (0x1)
#define B_EXCLUSIVE_LAUNCH (0x2)
#define B_LAUNCH_MASK (0x3)
#define B_BACKGROUND_APP (0x4)
#define B_ARGV_ONLY (0x8)

// The events BRoster::StartWatching reports.
enum {
	B_REQUEST_LAUNCHED = 0x00000001,
	B_REQUEST_QUIT = 0x00000002,
	B_REQUEST_ACTIVATED = 0x00000004,
};

// A running application. `port` is -1: loopers here take their messages without a kernel port.
struct _EXPORT app_info {
	app_info();
	~app_info();

	thread_id thread;
	team_id team;
	port_id port;
	uint32 flags;
	entry_ref ref;
	char signature[B_MIME_TYPE_LENGTH];
};

// The roster knows this program, once it has made its BApplication (team: the process id;
// thread: the thread that made the application; ref: the program file; signature: the one given
// to the application; flags: B_MULTIPLE_LAUNCH), and the programs it launched while they run
// (flags B_MULTIPLE_LAUNCH | B_ARGV_ONLY; signature when launched by one, else empty). Other
// programs are not known: IsRunning() is false and GetAppInfo() B_ERROR for them.
//
// A signature names a program when it is this application's own, or when a program file in one
// of the $PATH directories carries it in its "BEOS:APP_SIG" attribute (an extended attribute, as
// BNode writes it). No other mapping is guessed; other signatures give
// B_LAUNCH_FAILED_APP_NOT_FOUND, and MIME types that are not an application's
// B_LAUNCH_FAILED_NO_PREFERRED_APP, since no document type is tied to a program here.
//
// Launch starts a new process running the program file (a symbolic link is followed), with the
// caller's environment and working directory, and gives its process id as the team. The
// program's name comes first on its command line, then `args` (the arguments only), or the
// paths of the entries in the "refs" of a B_REFS_RECEIVED message, which a kit application
// receives in ArgvReceived(). Any other message cannot reach another process: B_BAD_VALUE, and
// nothing is launched. Errors: B_BAD_VALUE (no signature or reference, a negative argc), the
// errors above, B_ENTRY_NOT_FOUND (no such file), B_LAUNCH_FAILED_EXECUTABLE (a file that is not
// an executable program), B_PERMISSION_DENIED, B_LAUNCH_FAILED (the system refused).
class _EXPORT BRoster {
public:
	BRoster();
	~BRoster();

	bool IsRunning(const char* signature) const;
	bool IsRunning(const entry_ref* ref) const;
	// The team of a running application, or B_ERROR (B_BAD_VALUE without an argument).
	team_id TeamFor(const char* signature) const;
	team_id TeamFor(const entry_ref* ref) const;
	// Adds the teams (as team_id cast to a pointer) of the running applications, or of those
	// with `signature`, this program first.
	void GetAppList(BList* teamList) const;
	void GetAppList(const char* signature, BList* teamList) const;
	// B_OK; B_BAD_VALUE without an argument; B_ERROR when no such application runs.
	status_t GetAppInfo(const char* signature, app_info* info) const;
	status_t GetAppInfo(const entry_ref* ref, app_info* info) const;
	// B_BAD_TEAM_ID when `team` is not a running application known here.
	status_t GetRunningAppInfo(team_id team, app_info* info) const;
	// This program while one of its windows is active; else B_ERROR, as the active application
	// is then another program's, or none.
	status_t GetActiveAppInfo(app_info* info) const;
	// The program file of the application with `signature`, found as described above.
	status_t FindApp(const char* signature, entry_ref* app) const;

	// Tells `target` of each program this roster launches: B_SOME_APP_LAUNCHED once it started
	// (B_REQUEST_LAUNCHED) and B_SOME_APP_QUIT once it ended (B_REQUEST_QUIT), with its app_info
	// as "be:signature" (string), "be:team", "be:thread", "be:flags" (int32) and "be:ref". Other
	// programs' starts and ends are not seen, nor which program is active, so nothing comes for
	// B_REQUEST_ACTIVATED. Watching again replaces the events; a target that goes is dropped.
	// B_BAD_VALUE for a target that is not valid.
	status_t StartWatching(
		BMessenger target, uint32 eventMask = B_REQUEST_LAUNCHED | B_REQUEST_QUIT) const;
	// B_BAD_VALUE when `target` was not watching.
	status_t StopWatching(BMessenger target) const;

	status_t Launch(
		const char* signature, BMessage* initialMessage = nullptr, team_id* team = nullptr) const;
	status_t Launch(const char* signature, BList* messageList, team_id* team = nullptr) const;
	status_t Launch(
		const char* signature, int argc, const char* const* args, team_id* team = nullptr) const;
	status_t Launch(const entry_ref* ref, const BMessage* initialMessage = nullptr,
		team_id* team = nullptr) const;
	status_t Launch(const entry_ref* ref, const BList* messageList, team_id* team = nullptr) const;
	status_t Launch(
		const entry_ref* ref, int argc, const char* const* args, team_id* team = nullptr) const;
};

// The roster, there from the program's start.
extern _EXPORT const BRoster* be_roster;

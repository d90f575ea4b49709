// The application: its loop in the calling thread, the one-application rule and the globals.
#include "Application.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <climits>
#include <fstream>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include <AppDefs.h>
#include <Message.h>
#include <Resources.h>

#include "LooperPort.h"
#include "LooperRoster.h"
#include "RosterPrivate.h"

// Set by _Init once the application has claimed its place, and null again before the destructor
// gives that place up.
BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace {

constexpr char kSignaturePrefix[] = "application/";

// The one application; be_app is the same pointer, kept plain for applications to read.
std::atomic<BApplication*> sApplication{nullptr};

} // namespace

BApplication::BApplication(const char* signature) :
	BApplication(signature, nullptr)
{
}

// fInitError comes from _Init, which runs after the looper base is built but before fPulseRate and
// fPulseRunner are initialised, so _Init must not touch those two.
BApplication::BApplication(const char* signature, status_t* error) :
	BLooper(signature),
	fSignature(signature != nullptr ? signature : ""),
	fInitError(_Init(signature))
{
	if (error != nullptr)
		*error = fInitError;
}

BApplication::~BApplication()
{
	// An application whose set-up failed never became be_app; going on could clear the globals of
	// another that did.
	if (fInitError != B_OK)
		return;
	assert(!fPort->IsRunning() && "BApplication deleted while its Run() goes on");
	// Windows' hooks may lock the application while they are being quit.
	while (fPort->IsLockedByCaller())
		fPort->Unlock();
	fPulseRunner.reset();
	saffron::LooperRoster::Default().QuitAll(this);
	saffron::RunningApps::Default().ClearApplication();
	be_app_messenger = BMessenger();
	be_app = nullptr;
	// Last, because from here a new application may be made, and clearing be_app after that would
	// wipe the new one's pointer.
	sApplication.store(nullptr);
}

thread_id BApplication::Run()
{
	if (fInitError != B_OK)
		return fInitError;
	assert(!fRunCalled && "BApplication::Run called twice");
	if (fRunCalled)
		return Thread();
	assert(IsLocked() && "BApplication::Run needs the lock the application was made with");
	fRunCalled = true;

	const thread_id self = find_thread(nullptr);
	// Both posts go to the front of the queue, so the arguments, posted second, are delivered
	// before B_READY_TO_RUN.
	fPort->PostFirst({std::make_unique<BMessage>(B_READY_TO_RUN)});
	_PostArguments();
	fPort->Start(self);
	// The loop takes the lock for each message.
	if (IsLocked())
		fPort->Unlock();
	assert(!IsLocked() && "BApplication::Run with the application locked more than once");
	_Loop();
	return self;
}

void BApplication::Quit()
{
	assert(IsLocked() && "BApplication::Quit needs the application's lock");
	fPort->RequestStop();
}

bool BApplication::QuitRequested()
{
	return true;
}

void BApplication::ReadyToRun() {}

void BApplication::ArgvReceived(int32 argc, char** argv) {}

void BApplication::RefsReceived(BMessage* message) {}

void BApplication::AboutRequested() {}

void BApplication::AppActivated(bool active) {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_QUIT_REQUESTED) {
		// The windows are asked first, so when one refuses, QuitRequested is not called and the
		// reply holds false.
		const bool agreed = _QuitWindows() && QuitRequested();
		if (message->IsSourceWaiting()) {
			BMessage reply(B_REPLY);
			reply.AddBool("result", agreed);
			message->SendReply(&reply);
		}
		if (agreed)
			Quit();
		return;
	}
	// A null handler counts as the application itself, so its messages too reach the hooks below.
	if (handler != nullptr && handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
	case B_READY_TO_RUN:
		ReadyToRun();
		return;
	case B_PULSE:
		Pulse();
		return;
	case B_ARGV_RECEIVED: {
		std::vector<char*> argv;
		const char* argument = nullptr;
		for (int32 i = 0; message->FindString("argv", i, &argument) == B_OK; i++)
			argv.push_back(const_cast<char*>(argument));
		// Counted before the closing null is added: for two strings argc is 2 and argv[2] is null.
		// The pointers lead into the message, so they hold only as long as it does.
		const int32 argc = static_cast<int32>(argv.size());
		argv.push_back(nullptr);
		ArgvReceived(argc, argv.data());
		return;
	}
	case B_REFS_RECEIVED:
		RefsReceived(message);
		return;
	case B_ABOUT_REQUESTED:
		AboutRequested();
		return;
	case B_APP_ACTIVATED: {
		bool active = false;
		// B_APP_ACTIVATED has the same value as B_WINDOW_ACTIVATED; without a bool "active" the
		// message goes on to BLooper.
		if (message->FindBool("active", &active) == B_OK) {
			AppActivated(active);
			return;
		}
		break;
	}
	default:
		break;
	}
	BLooper::DispatchMessage(message, handler);
}

void BApplication::_PostArguments()
{
	std::ifstream file("/proc/self/cmdline", std::ios::binary);
	std::vector<std::string> arguments;
	std::string argument;
	// The arguments are each ended by a zero byte: a program "prog" run with "-v" gives two
	// strings, and an empty argument is kept as an empty string.
	while (std::getline(file, argument, '\0'))
		arguments.push_back(argument);
	if (arguments.size() < 2)
		return;
	auto message = std::make_unique<BMessage>(B_ARGV_RECEIVED);
	message->AddInt32("argc", static_cast<int32>(arguments.size()));
	for (const std::string& each : arguments)
		message->AddString("argv", each.c_str());
	char cwd[PATH_MAX];
	if (getcwd(cwd, sizeof(cwd)) != nullptr)
		message->AddString("cwd", cwd);
	fPort->PostFirst({std::move(message)});
}

void BApplication::SetPulseRate(bigtime_t rate)
{
	assert(IsLocked() && "BApplication::SetPulseRate needs the application's lock");
	if (rate < 0)
		return;
	fPulseRate = rate;
	if (rate == 0) {
		fPulseRunner.reset();
		return;
	}
	// A running pulse only gets its new interval; when that fails, a new runner replaces the old
	// one.
	if (fPulseRunner != nullptr && fPulseRunner->SetInterval(rate) == B_OK)
		return;
	BMessage pulse(B_PULSE);
	fPulseRunner = std::make_unique<BMessageRunner>(BMessenger(this), &pulse, rate);
}

void BApplication::Pulse() {}

status_t BApplication::_Init(const char* signature)
{
	const size_t prefixLength = strlen(kSignaturePrefix);
	// The case of the prefix does not matter, but something must follow it: "Application/x"
	// passes, "application/" alone does not.
	if (signature == nullptr || strncasecmp(signature, kSignaturePrefix, prefixLength) != 0 ||
		strlen(signature) == prefixLength)
		return B_BAD_VALUE;
	BApplication* none = nullptr;
	// The exchange succeeds only while the pointer is null, so of two threads making an
	// application at once just one goes on to set the globals.
	const bool first = sApplication.compare_exchange_strong(none, this);
	assert(first && "BApplication made while another application exists");
	if (!first)
		return B_ALREADY_RUNNING;
	be_app = this;
	be_app_messenger = BMessenger(nullptr, this);
	saffron::RunningApps::Default().SetApplication(signature);
	return B_OK;
}

BResources* BApplication::AppResources()
{
	// Lives as long as the process, as callers keep its pointers.
	static BResources* const sResources = [] {
		auto* resources = new BResources;
		const std::string program = saffron::OwnProgramPath();
		if (!program.empty()) {
			const BFile file(program.c_str(), B_READ_ONLY);
			resources->SetTo(&file);
		}
		return resources;
	}();
	return sResources->InitCheck() == B_OK ? sResources : nullptr;
}

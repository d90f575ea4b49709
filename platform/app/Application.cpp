// The application: its loop in the calling thread, the one-application rule and the globals.
#include "Application.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <strings.h>

#include <AppDefs.h>
#include <Message.h>

#include "LooperPort.h"
#include "LooperRoster.h"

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
	if (fInitError != B_OK)
		return;
	assert(!fPort->IsRunning() && "BApplication deleted while its Run() goes on");
	// Windows' hooks may lock the application while they are being quit.
	while (fPort->IsLockedByCaller())
		fPort->Unlock();
	fPulseRunner.reset();
	saffron::LooperRoster::Default().QuitAll(this);
	be_app_messenger = BMessenger();
	be_app = nullptr;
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
	fPort->PostFirst({std::make_unique<BMessage>(B_READY_TO_RUN)});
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

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_READY_TO_RUN) {
		ReadyToRun();
		return;
	}
	if (message->what == B_PULSE && (handler == nullptr || handler == this)) {
		Pulse();
		return;
	}
	BLooper::DispatchMessage(message, handler);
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
	if (fPulseRunner != nullptr && fPulseRunner->SetInterval(rate) == B_OK)
		return;
	BMessage pulse(B_PULSE);
	fPulseRunner = std::make_unique<BMessageRunner>(BMessenger(this), &pulse, rate);
}

void BApplication::Pulse() {}

status_t BApplication::_Init(const char* signature)
{
	const size_t prefixLength = strlen(kSignaturePrefix);
	if (signature == nullptr || strncasecmp(signature, kSignaturePrefix, prefixLength) != 0 ||
		strlen(signature) == prefixLength)
		return B_BAD_VALUE;
	BApplication* none = nullptr;
	const bool first = sApplication.compare_exchange_strong(none, this);
	assert(first && "BApplication made while another application exists");
	if (!first)
		return B_ALREADY_RUNNING;
	be_app = this;
	be_app_messenger = BMessenger(nullptr, this);
	return B_OK;
}

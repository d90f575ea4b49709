// The application: the looper of the program's main thread, and be_app and be_app_messenger.
#pragma once

#include <memory>
#include <string>

#include <Looper.h>
#include <MessageRunner.h>
#include <Messenger.h>

class BApplication : public BLooper {
public:
	// `signature` is a MIME type beginning with "application/"; another gives B_BAD_VALUE. One
	// application at a time: making a second while one exists is a programming error (in
	// release builds its InitCheck() is B_ALREADY_RUNNING). An application whose set-up failed
	// is not be_app. Like every looper, a new application is locked by the thread that makes it.
	explicit BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	// Quits and deletes every other looper still alive (windows included), waits for those
	// already deleting themselves, then clears be_app and be_app_messenger. Run() must not be
	// going on.
	~BApplication() override;

	status_t InitCheck() const { return fInitError; }
	const char* Signature() const { return fSignature.c_str(); }

	// Runs the loop in the calling thread, which must hold the lock from construction (Run()
	// gives it back), beginning with ReadyToRun(). Returns the thread's id once the application
	// quits, with the application unlocked; InitCheck()'s error without running when the set-up
	// failed. Calling it twice is a programming error.
	thread_id Run() override;
	// Makes Run() return before the next message; from another thread that needs the lock,
	// which the caller keeps. The application is not deleted. Before Run(), Run() returns at
	// once when it comes.
	void Quit() override;
	// Asked on B_QUIT_REQUESTED; true lets the application quit.
	bool QuitRequested() override;
	// Called on B_READY_TO_RUN, which Run() puts before anything else queued. The default does
	// nothing.
	virtual void ReadyToRun();

	void DispatchMessage(BMessage* message, BHandler* handler) override;

	// The application gets B_PULSE, and Pulse(), every `rate` microseconds once this is set;
	// 0 stops it. It does not pulse until asked to.
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const { return fPulseRate; }
	virtual void Pulse();

private:
	status_t _Init(const char* signature);

	std::string fSignature;
	status_t fInitError;
	bigtime_t fPulseRate = 0;
	std::unique_ptr<BMessageRunner> fPulseRunner;
};

// The application, or null while there is none.
extern BApplication* be_app;
// Targets the application's preferred handler: valid from the application's construction until
// its destruction, invalid before and after. Safe to test from any thread.
extern BMessenger be_app_messenger;

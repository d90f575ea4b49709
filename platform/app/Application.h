// The application: the looper of the program's main thread, and be_app and be_app_messenger.
#pragma once

#include <memory>
#include <string>

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <Point.h>
#include <Rect.h>

class BCursor;
class BResources;
class BWindow;

// The application's life: Run() delivers ArgvReceived() (when the program was given arguments)
// and ReadyToRun() before any other message. B_QUIT_REQUESTED asks every window, in the order
// they were made and each in its own thread, whether it may quit; each that agrees quits at
// once, and the first that refuses stops the quitting, leaving it and the windows after it as
// they are. Once every window has quit, the application's own QuitRequested() decides whether
// Run() returns.
class _EXPORT BApplication : public BLooper {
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

	// Archiving: the signature is "mime_sig". Only one application exists at a time, so
	// Instantiate gives null (errno B_ALREADY_RUNNING) while there is one.
	explicit BApplication(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	status_t InitCheck() const { return fInitError; }
	const char* Signature() const { return fSignature.c_str(); }
	// The program's own resources, read-only, read once; null when its file cannot be read.
	// With or without an application object.
	static BResources* AppResources();

	// Runs the loop in the calling thread, which must hold the lock from construction (Run()
	// gives it back), beginning with ReadyToRun(). Returns the thread's id once the application
	// quits, with the application unlocked; InitCheck()'s error without running when the set-up
	// failed. Calling it twice is a programming error.
	thread_id Run() override;
	// Makes Run() return before the next message; from another thread that needs the lock,
	// which the caller keeps. The application is not deleted. Before Run(), Run() returns at
	// once when it comes.
	void Quit() override;
	// Asked on B_QUIT_REQUESTED once every window has agreed and quit; true (the default) lets
	// the application quit.
	bool QuitRequested() override;
	// Called on B_READY_TO_RUN, which Run() puts before anything else queued. The default does
	// nothing.
	virtual void ReadyToRun();
	// Called on B_ARGV_RECEIVED, which Run() puts first when the program has arguments: the
	// whole command line, the program's name first. The message also holds "cwd". The default
	// does nothing.
	virtual void ArgvReceived(int32 argc, char** argv);
	// Called on B_REFS_RECEIVED, whose "refs" field holds entry references to open.
	virtual void RefsReceived(BMessage* message);
	// Called on B_ABOUT_REQUESTED.
	virtual void AboutRequested();
	// Called on B_APP_ACTIVATED with its bool "active".
	virtual void AppActivated(bool active);

	// The pointer's look over the application's windows where no view sets one (BCursor),
	// and hiding it (ApplicationCursor.cpp, with the interface kit). `cursor` in SetCursor
	// is the 68-byte form of B_HAND_CURSOR; a null BCursor is the system's default. The windows
	// take a new cursor as they handle their messages; ObscureCursor hides the pointer until it
	// next moves.
	void SetCursor(const void* cursor);
	void SetCursor(const BCursor* cursor, bool sync = true);
	void ShowCursor();
	void HideCursor();
	void ObscureCursor();
	bool IsCursorHidden() const;

	// The windows, in the order they were made; WindowAt() is null outside 0 .. CountWindows()
	// - 1. A window may go at any time unless it is locked.
	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;

	void DispatchMessage(BMessage* message, BHandler* handler) override;

	// Scripting (ApplicationScripting.cpp): "Window" (by index, reverse index or title) and
	// "Looper" (by index, reverse index, name or thread id as "id") send the message on to that
	// window or looper; B_COUNT_PROPERTIES of either counts them; B_GET_PROPERTY of "Name" gives
	// the application's name. Suite "suite/vnd.Be-application".
	void MessageReceived(BMessage* message) override;
	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override;
	status_t GetSupportedSuites(BMessage* data) override;

	// The application gets B_PULSE, and Pulse(), every `rate` microseconds once this is set;
	// 0 stops it. It does not pulse until asked to.
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const { return fPulseRate; }
	virtual void Pulse();

private:
	status_t _Init(const char* signature);
	// Asks each window to quit, as B_QUIT_REQUESTED does; true when all have quit.
	bool _QuitWindows();
	// Puts B_ARGV_RECEIVED first in the queue when the program has arguments.
	void _PostArguments();

	std::string fSignature;
	status_t fInitError;
	bigtime_t fPulseRate = 0;
	std::unique_ptr<BMessageRunner> fPulseRunner;
};

// The application, or null while there is none.
extern _EXPORT BApplication* be_app;
// Targets the application's preferred handler: valid from the application's construction until
// its destruction, invalid before and after. Safe to test from any thread.
extern _EXPORT BMessenger be_app_messenger;

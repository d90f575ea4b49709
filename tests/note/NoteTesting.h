// Test helpers for the note window: an application per test, notes that report their deletion.
#pragma once

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <Application.h>
#include <Button.h>
#include <GraphicsDefs.h>
#include <Message.h>
#include <note/Postit.h>

namespace note_testing {

constexpr char kSignature[] = "application/x-vnd.saffron-note-test";

// The note's yellow as the screen shows it: its alpha of 0 does not reach the screen.
constexpr rgb_color kNoteYellow = {244, 204, 66, 255};

// What a watched note went through, read by the test after the note is gone.
struct NoteRecord {
	std::atomic<bool> deleted = false;
	// The what code of the last button message that reached the note, 0 before any.
	std::atomic<uint32> pressed = 0;
};

// A note that records the button messages it gets and its deletion, both in its own thread once
// it is shown; it handles every message as the note does.
class WatchedNote : public MPostit {
public:
	WatchedNote(const char* text, const char* label1, const char* label2, const char* label3) :
		MPostit(nullptr, text, label1, label2, label3),
		fRecord(std::make_shared<NoteRecord>())
	{
	}

	~WatchedNote() override { fRecord->deleted.store(true); }

	void MessageReceived(BMessage* message) override
	{
		if (message->what == '1001' || message->what == '1002' || message->what == '1003')
			fRecord->pressed.store(message->what);
		MPostit::MessageReceived(message);
	}

	// Outlives the note.
	std::shared_ptr<NoteRecord> Record() const { return fRecord; }

private:
	std::shared_ptr<NoteRecord> fRecord;
};

// Ends a note that was built and never shown: its builder still holds its lock, and Quit deletes
// a window that never ran at once.
struct QuitNote {
	void operator()(MPostit* note) const { note->Quit(); }
};
using BuiltNote = std::unique_ptr<MPostit, QuitNote>;

inline BuiltNote BuildNote(const char* text, const char* label1, const char* label2 = nullptr,
	const char* label3 = nullptr)
{
	return BuiltNote(new MPostit(nullptr, text, label1, label2, label3));
}

// Each test has its application; destroying it ends the notes a test left open.
class NoteTest : public ::testing::Test {
protected:
	void SetUp() override { fApplication = std::make_unique<BApplication>(kSignature); }
	void TearDown() override { fApplication.reset(); }

	std::unique_ptr<BApplication> fApplication;
};

} // namespace note_testing

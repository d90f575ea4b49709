// Test helpers for the note window: an application per test, notes that report their deletion.
#pragma once

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <Application.h>
#include <Button.h>
#include <note/Postit.h>

namespace note_testing {

constexpr char kSignature[] = "application/x-vnd.saffron-note-test";

// A note that records when it is deleted, which happens in its own thread once it is shown.
class WatchedNote : public MPostit {
public:
	WatchedNote(const char* text, const char* label1, const char* label2, const char* label3) :
		MPostit(nullptr, text, label1, label2, label3),
		fDeleted(std::make_shared<std::atomic<bool>>(false))
	{
	}

	~WatchedNote() override { fDeleted->store(true); }

	// Outlives the note.
	std::shared_ptr<std::atomic<bool>> Deleted() const { return fDeleted; }

private:
	std::shared_ptr<std::atomic<bool>> fDeleted;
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

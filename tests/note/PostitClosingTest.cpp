// The note window shown: its buttons, Enter and its button messages close and delete it.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Button.h>
#include <Message.h>
#include <Messenger.h>
#include <display/Desktop.h>

#include "NoteTesting.h"
#include "common/DesktopTesting.h"
#include "common/ScreenPixel.h"

using namespace note_testing;
using saffron::Desktop;
using saffron::test::kDesktopColor;
using saffron::test::SameColor;
using saffron::test::ScreenPixel;

namespace {

struct Labels {
	const char* label1;
	const char* label2;
	const char* label3;
};

constexpr Labels kOneButton = {"OK", nullptr, nullptr};
constexpr Labels kTwoButtons = {"Yes", "No", nullptr};
constexpr Labels kThreeButtons = {"Later", "Snooze", "Done"};

class PostitClosingTest : public NoteTest {
protected:
	// Shows a note and waits until it is on the screen.
	WatchedNote* Show(const Labels& labels)
	{
		auto* note =
			new WatchedNote("Remember the milk", labels.label1, labels.label2, labels.label3);
		fRecord = note->Record();
		fMessenger = BMessenger(note);
		// A point well inside the text area, in screen coordinates.
		const BPoint corner = note->Frame().LeftTop();
		fInside = BPoint(std::floor(corner.x) + 150, std::floor(corner.y) + 40);
		note->Go();
		Desktop::WaitIdle();
		return note;
	}

	// The centre of one of the note's buttons on the screen.
	BPoint ButtonCentre(MPostit* note, const char* name)
	{
		EXPECT_TRUE(note->Lock());
		BView* button = note->FindView(name);
		EXPECT_NE(button, nullptr);
		BRect frame = button != nullptr ? button->ConvertToScreen(button->Bounds()) : BRect();
		note->Unlock();
		return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	}

	void ExpectOpen()
	{
		EXPECT_TRUE(fMessenger.IsValid());
		EXPECT_FALSE(fRecord->deleted.load());
		EXPECT_TRUE(SameColor(ScreenPixel(fInside.x, fInside.y), kNoteYellow));
	}

	// Gone from the screen, and deleted: the kit no longer knows it and its destructor ran.
	void ExpectClosed()
	{
		Desktop::WaitIdle();
		EXPECT_FALSE(fMessenger.IsValid());
		EXPECT_TRUE(fRecord->deleted.load());
		EXPECT_TRUE(SameColor(ScreenPixel(fInside.x, fInside.y), kDesktopColor));
	}

	std::shared_ptr<NoteRecord> fRecord;
	BMessenger fMessenger;
	BPoint fInside;
};

struct ClickCase {
	Labels labels;
	const char* button;
	uint32 what;
};

class PostitClickTest : public PostitClosingTest,
						public ::testing::WithParamInterface<ClickCase> {};

} // namespace

TEST_P(PostitClickTest, AClickOnAnyButtonClosesAndDeletesTheNote)
{
	WatchedNote* note = Show(GetParam().labels);
	ExpectOpen();
	Desktop::Click(ButtonCentre(note, GetParam().button), B_PRIMARY_MOUSE_BUTTON);
	ExpectClosed();
	EXPECT_EQ(fRecord->pressed.load(), GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PostitClickTest,
	::testing::Values(ClickCase{kOneButton, "PostButton1", '1001'},
		ClickCase{kTwoButtons, "PostButton1", '1001'},
		ClickCase{kTwoButtons, "PostButton2", '1002'},
		ClickCase{kThreeButtons, "PostButton1", '1001'},
		ClickCase{kThreeButtons, "PostButton2", '1002'},
		ClickCase{kThreeButtons, "PostButton3", '1003'},
		ClickCase{Labels{nullptr, nullptr, nullptr}, "PostButton1", '1001'}));

TEST_F(PostitClosingTest, EnterPressesTheDefaultButton)
{
	// The right-hand button: the only one of a one-button note, the third of three.
	const struct {
		Labels labels;
		uint32 what;
	} cases[] = {{kOneButton, '1001'}, {kTwoButtons, '1002'}, {kThreeButtons, '1003'}};
	for (const auto& test : cases) {
		Show(test.labels);
		ExpectOpen();
		Desktop::Key("\n");
		ExpectClosed();
		EXPECT_EQ(fRecord->pressed.load(), test.what);
	}
}

TEST_F(PostitClosingTest, AnyButtonWhatCodeClosesTheNoteWhateverButtonsItHas)
{
	for (const uint32 what : {'1001', '1002', '1003'}) {
		SCOPED_TRACE(what);
		Show(kOneButton);
		ASSERT_EQ(fMessenger.SendMessage(what), B_OK);
		ExpectClosed();
	}
}

TEST_F(PostitClosingTest, OtherWhatCodesLeaveTheNoteOpen)
{
	Show(kThreeButtons);
	for (const uint32 what : {uint32('1000'), uint32('1004'), uint32(1001), uint32(0),
			 uint32('Bubl'), uint32(B_MOUSE_WHEEL_CHANGED)}) {
		BMessage message(what);
		message.AddString("label", "Done");
		ASSERT_EQ(fMessenger.SendMessage(&message), B_OK);
	}
	Desktop::WaitIdle();
	ExpectOpen();
}

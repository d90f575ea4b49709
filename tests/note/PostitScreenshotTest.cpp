// The picture of a three-button note on a small screen of its own, for the note's page.
#include <string>

#include <gtest/gtest.h>

#include <display/Desktop.h>

#include "NoteTesting.h"
#include "common/DesktopTesting.h"
#include "common/ScreenPixel.h"

using namespace note_testing;

TEST_F(NoteTest, ScreenshotShowsAYellowNoteWithWrappedTextAndThreeButtons)
{
	auto* note = new MPostit(nullptr,
		"Call the printer about the proofs before noon, and ask whether the yellow paper has "
		"arrived. The meeting moved to Thursday.",
		"Later", "Snooze", "Done");
	const BPoint corner = note->Frame().LeftTop();
	note->Go();
	saffron::Desktop::WaitIdle();
	EXPECT_TRUE(saffron::test::SameColor(
		saffron::test::ScreenPixel(corner.x + 20, corner.y + 240), kNoteYellow));
	const std::string path = std::string(SAFFRON_BINARY_DIR) + "/note.png";
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path.c_str()), B_OK);
}

// Text entry in one window, saved as a screenshot for the documentation.
#include <cstdlib>

#include <gtest/gtest.h>

#include <Autolock.h>
#include <ScrollView.h>
#include <TextControl.h>
#include <TextView.h>

#include "platform/controls/ControlsFixture.h"

namespace {

class TextScreenshotTest : public ControlsTest {};

// Runs only where a path is given: CTest runs it on a screen the size of the window.
TEST_F(TextScreenshotTest, TwoTextControlsAndATextView)
{
	const char* path = getenv("SAFFRON_TEXT_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_TEXT_SCREENSHOT names no file";

	auto* name = new BTextControl(
		BRect(10, 10, 309, 29), "name", "Name:", "Ada Lovelace", new BMessage('name'));
	auto* email = new BTextControl(
		BRect(10, 36, 309, 55), "email", "E-mail:", "ada@example.org", new BMessage('mail'));
	for (BTextControl* control : {name, email}) {
		control->SetDivider(50);
		fPanel->AddChild(control);
	}
	auto* notes = new BTextView(BRect(0, 0, 283, 121), "notes", BRect(3, 2, 280, 119),
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	notes->SetText("Notes wrap before the word that would cross the right edge, and a line "
				   "feed starts a new line.\n\tTabs stop every 28 pixels; the text scrolls "
				   "when it grows taller than the view.\nCaf\xc3\xa9, na\xc3\xafve, "
				   "\xc3\xa6\xc3\xb8\xc3\xa5: UTF-8 throughout.");
	fPanel->AddChild(
		new BScrollView("scroll", notes, B_FOLLOW_NONE, 0, false, true, B_FANCY_BORDER));
	notes->Parent()->MoveTo(10, 64);

	fWindow->MoveTo(10, 10);
	fWindow->ResizeTo(319, 199);
	Show();
	{
		BAutolock lock(fWindow);
		name->MakeFocus();
		// "Lovelace" selected in the focused field.
		name->TextView()->Select(4, 12);
	}
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	QuitWindow();
}

} // namespace

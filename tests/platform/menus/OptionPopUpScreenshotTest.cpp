// The picture of docs/optionpopup.png: two option pop-ups, one of them open on its options.
// Runs only when SAFFRON_OPTIONPOPUP_SCREENSHOT names the file to write.
#include <cstdlib>

#include <gtest/gtest.h>

#include <MenuField.h>
#include <OptionPopUp.h>

#include "MenuFixture.h"

namespace {

TEST(OptionPopUpScreenshotTest, OneClosedAndOneOpen)
{
	// The one variable both enables the test and gives the output path, so an ordinary run skips
	// before any window is made.
	const char* path = std::getenv("SAFFRON_OPTIONPOPUP_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_OPTIONPOPUP_SCREENSHOT is not set";

	auto* window = new BWindow(
		BRect(10, 10, 289, 169), "Options", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	auto* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
	panel->SetViewColor(216, 216, 216);
	window->AddChild(panel);
	auto* units = new BOptionPopUp(BRect(10, 10, 200, 30), "units", "Units:", new BMessage('unit'));
	// The count is read before each addition, so the values run from zero: Millimetres 0, Inches
	// 1, Points 2. SetValue(1) below therefore chooses Inches.
	for (const char* name : {"Millimetres", "Inches", "Points"})
		units->AddOption(name, static_cast<int32>(units->CountOptions()));
	units->SetValue(1);
	units->ResizeToPreferred();
	panel->AddChild(units);
	auto* paper =
		new BOptionPopUp(BRect(10, 100, 200, 120), "paper", "Paper:", new BMessage('papr'));
	for (const char* name : {"A4", "A5", "Letter", "Legal"})
		paper->AddOption(name, static_cast<int32>(paper->CountOptions()));
	paper->SetValue(2);
	paper->ResizeToPreferred();
	panel->AddChild(paper);
	window->Show();
	saffron::Desktop::WaitIdle();

	BPoint button;
	{
		// The window's thread shares these views once the window is shown. The lock ends before
		// the click, so that this thread is free to handle it.
		BAutolock lock(window);
		button = paper->MenuField()->MenuBar()->ConvertToScreen(BPoint(10, 8));
	}
	saffron::Desktop::Click(button, B_PRIMARY_MOUSE_BUTTON);
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	// Escape closes the open menu before its window goes.
	saffron::Desktop::Key("\x1b");
	saffron::Desktop::WaitIdle();
	// Quit needs the lock and destroys the window with its views, so no unlock follows.
	if (window->Lock())
		window->Quit();
}

} // namespace

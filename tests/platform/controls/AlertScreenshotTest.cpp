// An alert of each type side by side, saved as a screenshot for the documentation.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <Alert.h>

#include "ControlsFixture.h"

namespace {

// Runs only where a path is given: CTest runs it on a screen that holds the five alerts.
TEST(AlertScreenshotTest, OneAlertOfEachType)
{
	const char* path = getenv("SAFFRON_ALERTS_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_ALERTS_SCREENSHOT names no file";
	const struct {
		alert_type type;
		const char* text;
		const char* buttons[3];
	} kAlerts[] = {
		{B_INFO_ALERT, "The calendar was saved to \"December.cal\".", {"OK", nullptr, nullptr}},
		{B_IDEA_ALERT, "Tip: press the arrow keys to move the selected day.",
			{"Don't show again", "OK", nullptr}},
		{B_WARNING_ALERT, "Save the changes to the note before closing it?",
			{"Cancel", "Don't save", "Save"}},
		{B_STOP_ALERT, "The settings file could not be written: the disk is full.",
			{"Quit", "Try again", nullptr}},
		{B_EMPTY_ALERT, "An alert without an icon lays its text out from the left edge.",
			{"OK", nullptr, nullptr}},
	};
	std::vector<BAlert*> alerts;
	for (int32 i = 0; i < 5; i++) {
		BAlert* alert = new BAlert("Alert", kAlerts[i].text, kAlerts[i].buttons[0],
			kAlerts[i].buttons[1], kAlerts[i].buttons[2], B_WIDTH_AS_USUAL, kAlerts[i].type);
		alert->MoveTo(10 + 330 * (i % 2), 10 + 100 * (i / 2));
		alert->Show();
		alerts.push_back(alert);
	}
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	for (BAlert* alert : alerts) {
		alert->Lock();
		alert->Quit();
	}
}

} // namespace

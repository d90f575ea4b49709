// Tab views, outline lists, colour controls and separators in one window, saved as a screenshot
// for the documentation.
#include <cstdlib>

#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <TabView.h>

#include "ControlsFixture.h"

namespace {

class TabsScreenshotTest : public ControlsTest {};

TEST_F(TabsScreenshotTest, EveryControlInOneWindow)
{
	const char* path = getenv("SAFFRON_TABS_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_TABS_SCREENSHOT names no file";

	BTabView* tabs = new BTabView(BRect(10, 10, 309, 169), "tabs", B_WIDTH_FROM_LABEL);
	BView* general = new BView(BRect(), "General", B_FOLLOW_NONE, B_WILL_DRAW);
	general->SetViewColor(kPanel);
	general->AddChild(new BCheckBox(BRect(10, 10, 189, 29), "sound", "Play a sound", nullptr));
	general->AddChild(new BButton(BRect(10, 40, 99, 64), "apply", "Apply", nullptr));
	tabs->AddTab(general);
	tabs->AddTab(new BView(BRect(), "Appearance", B_FOLLOW_NONE, B_WILL_DRAW));
	tabs->AddTab(new BView(BRect(), "Advanced", B_FOLLOW_NONE, B_WILL_DRAW));
	tabs->TabAt(2)->SetEnabled(false);
	fPanel->AddChild(tabs);

	fWindow->MoveTo(10, 10);
	fWindow->ResizeTo(519, 359);
	Show();
	{
		BAutolock lock(fWindow);
		tabs->MakeFocus(true);
	}
	saffron::Desktop::WaitIdle();
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	QuitWindow();
}

} // namespace

// Which display SAFFRON_DISPLAY and DISPLAY choose.
#include <gtest/gtest.h>

#include <display/Desktop.h>

#include "display/DisplayChoice.h"

namespace {

using saffron::display::ChooseDisplay;
using saffron::display::DisplayKind;

// Runs ChooseDisplay over pairs of settings and checks both the display chosen and whether the
// first setting was an unknown name. A last test asks the running desktop which display it uses.
struct ChoiceCase {
	const char* saffronDisplay;
	const char* xDisplay;
	DisplayKind expected;
	bool unknown;
};

class DisplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayChoiceTest, FollowsSaffronDisplayThenDisplay)
{
	const ChoiceCase& c = GetParam();
	// Starts as the opposite of the expected value, so the test fails if the call leaves it
	// unwritten.
	bool unknown = !c.unknown;
	EXPECT_EQ(ChooseDisplay(c.saffronDisplay, c.xDisplay, &unknown), c.expected);
	EXPECT_EQ(unknown, c.unknown);
}

// An empty string counts as unset in either setting. Names are matched by exact case: "X11" is
// unknown and gives the headless display even though ":0" is there to fall back on.
INSTANTIATE_TEST_SUITE_P(Settings, DisplayChoiceTest,
	::testing::Values(ChoiceCase{nullptr, nullptr, DisplayKind::kHeadless, false},
		ChoiceCase{nullptr, "", DisplayKind::kHeadless, false},
		ChoiceCase{nullptr, ":0", DisplayKind::kX11, false},
		ChoiceCase{"", ":0", DisplayKind::kX11, false},
		ChoiceCase{"x11", nullptr, DisplayKind::kX11, false},
		ChoiceCase{"x11", ":99", DisplayKind::kX11, false},
		ChoiceCase{"headless", ":0", DisplayKind::kHeadless, false},
		ChoiceCase{"headless", nullptr, DisplayKind::kHeadless, false},
		ChoiceCase{"X11", ":0", DisplayKind::kHeadless, true},
		ChoiceCase{"wayland", nullptr, DisplayKind::kHeadless, true}));

} // namespace

TEST(DesktopKindTest, TellsTheDisplayInUse)
{
	// Tests run on the headless display, whatever DISPLAY says.
	EXPECT_EQ(saffron::Desktop::Kind(), saffron::DisplayKind::kHeadless);
}

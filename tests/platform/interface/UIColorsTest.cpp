// The interface's colours: ui_color agrees with what the controls draw; tint_color's arithmetic.
#include <gtest/gtest.h>

#include <Box.h>
#include <CheckBox.h>
#include <InterfaceDefs.h>

#include <cmath>

namespace {

// All four channels must match, so a colour with the right red, green and blue but another alpha
// still counts as different.
bool Same(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

} // namespace

TEST(UIColors, PanelColourIsTheOneTheControlsStandOn)
{
	// Neither control is attached to a window, so the colours compared are those in place straight
	// after construction.
	BCheckBox check(BRect(0, 0, 99, 19), "check", "Check", nullptr);
	BBox box(BRect(0, 0, 99, 99), "box");
	EXPECT_TRUE(Same(ui_color(B_PANEL_BACKGROUND_COLOR), check.ViewColor()));
	EXPECT_TRUE(Same(ui_color(B_PANEL_BACKGROUND_COLOR), box.ViewColor()));
	EXPECT_TRUE(Same(ui_color(B_KEYBOARD_NAVIGATION_COLOR), keyboard_navigation_color()));
}

TEST(UIColors, EveryNamedPartHasAnOpaqueColourAndAnUnknownOneIsBlack)
{
	// The loop casts each integer between the two constants, so a gap in the enum would also have
	// to yield an opaque colour.
	for (int which = B_PANEL_BACKGROUND_COLOR; which <= B_WINDOW_INACTIVE_TEXT_COLOR; which++)
		EXPECT_EQ(ui_color(static_cast<color_which>(which)).alpha, 255) << which;
	EXPECT_TRUE(Same(ui_color(static_cast<color_which>(60)), rgb_color{0, 0, 0, 255}));
}

TEST(TintColor, MovesTowardWhiteOrBlackKeepingAlpha)
{
	struct Case {
		rgb_color color;
		float tint;
		rgb_color expected;
	};
	// Tints below 1 move toward white, tints above 1 toward black, rounded to the nearest integer.
	// B_LIGHTEN_1_TINT is 0.59, so 0 becomes 255 - 255 * 0.59 = 104.55, or 105. Tints of -3 and 9
	// stop at white and black, and NAN leaves the colour alone.
	const Case cases[] = {
		{{216, 216, 216, 255}, B_NO_TINT, {216, 216, 216, 255}},
		{{216, 100, 0, 128}, B_LIGHTEN_MAX_TINT, {255, 255, 255, 128}},
		{{216, 100, 0, 128}, B_DARKEN_MAX_TINT, {0, 0, 0, 128}},
		{{216, 216, 216, 255}, B_DARKEN_2_TINT, {152, 152, 152, 255}},
		{{0, 100, 255, 255}, B_LIGHTEN_1_TINT, {105, 164, 255, 255}},
		{{40, 40, 40, 255}, -3.0f, {255, 255, 255, 255}},
		{{40, 40, 40, 255}, 9.0f, {0, 0, 0, 255}},
		{{40, 50, 60, 70}, NAN, {40, 50, 60, 70}},
	};
	for (const Case& test : cases) {
		const rgb_color got = tint_color(test.color, test.tint);
		// The channels are streamed as int because a uint8 would print as a character.
		EXPECT_TRUE(Same(got, test.expected))
			<< test.tint << ": " << int(got.red) << "," << int(got.green) << "," << int(got.blue)
			<< "," << int(got.alpha);
	}
}

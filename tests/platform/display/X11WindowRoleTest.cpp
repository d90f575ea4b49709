// Each kind of kit window gets the window manager role its look, feel and flags call for.
#include <gtest/gtest.h>

#include <string>

#include "display/X11WindowRole.h"

using saffron::display::WindowRoleFor;
using saffron::display::X11WindowRole;

// Runs WindowRoleFor over a table of looks, feels and flags and compares the whole role it
// returns. The rows are paired so that one input changes at a time: no border or focus avoidance
// alone stays a normal window, while the two with B_NOT_MOVABLE make a tooltip. Menus are told by
// their feel.
TEST(X11WindowRoleTest, LooksFeelsAndFlagsGiveTheirRoles)
{
	const struct {
		const char* what;
		window_look look;
		window_feel feel;
		uint32 flags;
		// Only the ending of the window type's name; the loop puts the common prefix in front.
		std::string type;
		// Such windows bypass the window manager, which neither places nor decorates them. In this
		// table they are the tooltip and the menus, and none of them is transient.
		bool overrideRedirect;
		bool transient;
		bool modal;
		// Sets the feels for all applications apart from those for one application or a subset,
		// which have the same type.
		bool above;
	} cases[] = {
		{"document", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0, "NORMAL", false, false, false,
			false},
		{"help bubble", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			B_NOT_MOVABLE | B_AVOID_FOCUS, "TOOLTIP", true, false, false, false},
		// Borderless alone is still a window the user manages.
		{"borderless", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0, "NORMAL", false, false,
			false, false},
		{"focusless", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_AVOID_FOCUS, "NORMAL", false,
			false, false, false},
		{"modal to the app", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, 0, "DIALOG", false, true,
			true, false},
		{"modal to a subset", B_TITLED_WINDOW_LOOK, B_MODAL_SUBSET_WINDOW_FEEL, 0, "DIALOG", false,
			true, true, false},
		{"modal to all", B_MODAL_WINDOW_LOOK, B_MODAL_ALL_WINDOW_FEEL, 0, "DIALOG", false, true,
			true, true},
		{"floating over the app", B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, 0, "UTILITY",
			false, true, false, false},
		{"floating over a subset", B_FLOATING_WINDOW_LOOK, B_FLOATING_SUBSET_WINDOW_FEEL, 0,
			"UTILITY", false, true, false, false},
		{"floating over all", B_FLOATING_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL, 0, "UTILITY",
			false, true, false, true},
		{"drop-down menu", B_NO_BORDER_WINDOW_LOOK, saffron::display::kDropDownMenuFeel,
			B_AVOID_FOCUS, "DROPDOWN_MENU", true, false, false, false},
		{"pop-up menu", B_NO_BORDER_WINDOW_LOOK, saffron::display::kPopUpMenuFeel, B_AVOID_FOCUS,
			"POPUP_MENU", true, false, false, false},
	};
	for (const auto& test : cases) {
		const X11WindowRole role = WindowRoleFor(test.look, test.feel, test.flags);
		// The row's description goes with each check, since all rows share one test and a failure
		// would not otherwise name its window.
		EXPECT_EQ(role.type, "_NET_WM_WINDOW_TYPE_" + test.type) << test.what;
		EXPECT_EQ(role.overrideRedirect, test.overrideRedirect) << test.what;
		EXPECT_EQ(role.transient, test.transient) << test.what;
		EXPECT_EQ(role.modal, test.modal) << test.what;
		EXPECT_EQ(role.above, test.above) << test.what;
	}
}

// The colours of the user interface as applications ask for them: ui_color and tint_color.
#include <InterfaceDefs.h>

#include <algorithm>
#include <cmath>

#include "ControlPrivate.h"
#include "MenuPrivate.h"
#include "display/HeadlessDisplay.h"

namespace {

// What ui_color returns for a constant it has no case for.
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kTabColor = {255, 203, 0, 255};
constexpr rgb_color kInactiveTabColor = {232, 232, 232, 255};
constexpr rgb_color kTooltipColor = {255, 255, 208, 255};
constexpr rgb_color kSuccessColor = {0, 255, 0, 255};
constexpr rgb_color kFailureColor = {255, 0, 0, 255};

} // namespace

// The colours are fixed: nothing is looked up at run time, and several constants share one colour.
// Cases without a return fall through to the next one that has it.
rgb_color ui_color(color_which which)
{
	switch (which) {
	case B_PANEL_BACKGROUND_COLOR:
		return saffron::kPanelColor;
	case B_MENU_BACKGROUND_COLOR:
		return saffron::kMenuColor;
	case B_MENU_SELECTION_BACKGROUND_COLOR:
		return saffron::kMenuSelectedColor;
	case B_MENU_ITEM_TEXT_COLOR:
	case B_MENU_SELECTED_ITEM_TEXT_COLOR:
		return saffron::kMenuTextColor;
	case B_MENU_SELECTED_BORDER_COLOR:
		return saffron::kMenuFrameColor;
	case B_WINDOW_TAB_COLOR:
		return kTabColor;
	case B_WINDOW_INACTIVE_TAB_COLOR:
		return kInactiveTabColor;
	case B_KEYBOARD_NAVIGATION_COLOR:
	case B_NAVIGATION_PULSE_COLOR:
	case B_CONTROL_HIGHLIGHT_COLOR:
		return keyboard_navigation_color();
	case B_DESKTOP_COLOR:
		return saffron::display::HeadlessDisplay::kDesktopColor;
	case B_DOCUMENT_BACKGROUND_COLOR:
		return saffron::kListBackgroundColor;
	case B_CONTROL_BACKGROUND_COLOR:
		return saffron::kButtonFaceColor;
	case B_CONTROL_BORDER_COLOR:
		return saffron::kFrameColor;
	case B_SHINE_COLOR:
		return saffron::kBevelLightColor;
	case B_SHADOW_COLOR:
		return saffron::kBevelShadowColor;
	case B_TOOLTIP_BACKGROUND_COLOR:
		return kTooltipColor;
	case B_PANEL_TEXT_COLOR:
	case B_DOCUMENT_TEXT_COLOR:
	case B_CONTROL_TEXT_COLOR:
	case B_TOOLTIP_TEXT_COLOR:
	case B_WINDOW_TEXT_COLOR:
		return saffron::kTextColor;
	case B_WINDOW_INACTIVE_TEXT_COLOR:
		return saffron::kDisabledTextColor;
	case B_SUCCESS_COLOR:
		return kSuccessColor;
	case B_FAILURE_COLOR:
		return kFailureColor;
	}
	// Reached by any value not listed above, so the switch needs no default.
	return kBlack;
}

rgb_color tint_color(rgb_color color, float tint)
{
	// Infinities and NaN leave the colour as it is; clamping would not remove a NaN, and rounding
	// one has no defined result.
	if (!std::isfinite(tint))
		return color;
	tint = std::clamp(tint, B_LIGHTEN_MAX_TINT, B_DARKEN_MAX_TINT);
	const auto channel = [tint](uint8 value) {
		// Below B_NO_TINT (1.0) a channel moves towards 255, otherwise towards 0. A value of 100
		// becomes 177.5, rounded to 178, at tint 0.5; it stays 100 at 1.0 and becomes 50 at 1.5.
		const float tinted = tint < B_NO_TINT ? value + (255 - value) * (B_NO_TINT - tint)
											  : value * (B_DARKEN_MAX_TINT - tint);
		return uint8(std::lround(std::clamp(tinted, 0.0f, 255.0f)));
	};
	// Only the colour channels are tinted; the alpha is passed through.
	return rgb_color{channel(color.red), channel(color.green), channel(color.blue), color.alpha};
}

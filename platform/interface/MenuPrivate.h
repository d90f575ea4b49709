// What the menu classes share: their colours, their spacing and the private window feels of the
// windows that menus open in.
#pragma once

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>

namespace saffron {

inline constexpr rgb_color kMenuColor = {219, 219, 219, 255};
inline constexpr rgb_color kMenuSelectedColor = {168, 168, 168, 255};
inline constexpr rgb_color kMenuTextColor = {0, 0, 0, 255};
inline constexpr rgb_color kMenuDisabledTextColor = {140, 140, 140, 255};
inline constexpr rgb_color kMenuLightColor = {255, 255, 255, 255};
inline constexpr rgb_color kMenuShadowColor = {144, 144, 144, 255};
inline constexpr rgb_color kMenuFrameColor = {96, 96, 96, 255};

// Space around an item's label in a column, and around a menu bar's titles.
inline constexpr float kColumnMarkWidth = 18;
inline constexpr float kColumnRightMargin = 10;
inline constexpr float kColumnItemExtraHeight = 5;
inline constexpr float kRowItemPadding = 8;
inline constexpr float kRowItemExtraHeight = 6;
inline constexpr float kShortcutGap = 16;
inline constexpr float kSubmenuArrowWidth = 14;
inline constexpr float kSeparatorHeight = 8;

} // namespace saffron

// What the month calendar draws, for benchmarks: its colours, names and sizes.
#pragma once

#include <GraphicsDefs.h>
#include <Rect.h>

namespace saffron::bench {

// Seven columns of 80-pixel boxes under a 20-pixel band of day names, six rows deep.
constexpr int32 kBoxSize = 80;
const BRect kCalendarFrame(0, 0, 7 * kBoxSize - 1, 20 + 6 * kBoxSize - 1);

constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kGray = {219, 219, 219, 255};
constexpr rgb_color kLightGray = {230, 230, 230, 255};
// The fills of columns 1 to 7 of a colourful calendar.
constexpr rgb_color kColumnColors[7] = {{225, 216, 138, 255}, {49, 182, 219, 255},
	{149, 197, 152, 255}, {244, 204, 66, 255}, {207, 166, 201, 255}, {179, 192, 219, 255},
	{82, 186, 73, 255}};
constexpr const char* kDayNames[7] = {
	"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The names stand at 13 pixels (80 / 6) on the baseline y = 17.
constexpr float kNameSize = kBoxSize / 6;
constexpr float kNameBaseline = 17;

} // namespace saffron::bench

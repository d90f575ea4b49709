// What a picture holds: its recorded calls.
#pragma once

#include <functional>
#include <vector>

#include <Point.h>

class BView;

namespace saffron {

// Each call replays one recorded call on a view, its coordinates moved by the offset.
typedef std::function<void(BView* view, BPoint offset)> PictureOp;

struct PictureData {
	std::vector<PictureOp> ops;
};

} // namespace saffron

// Gathering a call's pixels as runs: lines, round shapes and slices of them.
#include "SpanSet.h"

#include <algorithm>
#include <cmath>

#include "LineSpans.h"
#include "Trig.h"

namespace saffron::render {

// A drawing call's pixels are collected here as inclusive runs per row of a window, with Sector
// deciding pixel by pixel what a pie slice keeps. Lines and round shapes end up in Add, which
// clips and stores runs cheaply and clears fMerged when a row may be out of order. Readers call
// _Merge first, so sorting is put off until the pixels are needed.
Sector::Sector(const IntRect& box, double startAngle, double arcAngle) :
	fCenterX2(int64(box.left) + box.right),
	fCenterY2(int64(box.top) + box.bottom),
	fFull(!(std::fabs(arcAngle) < 360.0)),
	fBeyondHalf(false)
{
	// An infinite or NaN angle becomes a zero arc at 0 degrees. fFull has to be cleared because
	// NaN and infinite arcs also fail the < 360 test above.
	if (!std::isfinite(startAngle) || !std::isfinite(arcAngle)) {
		startAngle = 0;
		arcAngle = 0;
		fFull = false;
	}
	// A clockwise arc is turned round so that the end lies counter-clockwise from the start: 90
	// with -30 becomes 60 with 30.
	if (arcAngle < 0) {
		startAngle += arcAngle;
		arcAngle = -arcAngle;
	}
	fBeyondHalf = arcAngle > 180.0;
	double width = box.PixelWidth();
	double height = box.PixelHeight();
	double sine;
	double cosine;
	SinCosDegrees(startAngle, sine, cosine);
	fStartX = width * cosine;
	fStartY = -height * sine;
	SinCosDegrees(startAngle + arcAngle, sine, cosine);
	fEndX = width * cosine;
	fEndY = -height * sine;
}

bool Sector::_Within(double fromX, double fromY, double x, double y)
{
	// Counter-clockwise on the screen is clockwise in y-down coordinates.
	double turn = fromY * x - fromX * y;
	// A zero turn means the same or the opposite direction; the dot product accepts just the same
	// one, so a zero arc does not also keep the ray behind the centre.
	return turn > 0 || (turn == 0 && fromX * x + fromY * y >= 0);
}

bool Sector::Contains(int32 x, int32 y) const
{
	if (fFull)
		return true;
	double dx = double(2 * int64(x) - fCenterX2);
	double dy = double(2 * int64(y) - fCenterY2);
	if (dx == 0 && dy == 0)
		return true;
	if (!fBeyondHalf)
		return _Within(fStartX, fStartY, dx, dy) && _Within(dx, dy, fEndX, fEndY);
	// Outside only strictly inside the slice left over, which is less than half a turn.
	double afterEnd = fEndY * dx - fEndX * dy;
	double beforeStart = dy * fStartX - dx * fStartY;
	// For 270 degrees from 0, the start points right and the end down; a pixel to the lower right
	// gives two positive turns and is left out.
	return !(afterEnd > 0 && beforeStart > 0);
}

SpanSet::SpanSet(const IntRect& window) :
	fWindow(window),
	fRows(size_t(window.PixelHeight()))
{
}

void SpanSet::Add(int32 y, int32 left, int32 right)
{
	if (y < fWindow.top || y > fWindow.bottom)
		return;
	left = std::max(left, fWindow.left);
	right = std::min(right, fWindow.right);
	if (left > right)
		return;
	std::vector<Run>& row = fRows[size_t(y - fWindow.top)];
	// Runs mostly arrive in order; merging with the last one keeps rows short.
	if (!row.empty() && left >= row.back().left && left <= row.back().right + 1) {
		// The + 1 also joins neighbours: 2..5 followed by 6..9 becomes 2..9, while 1..3 after 2..5
		// starts a new run.
		row.back().right = std::max(row.back().right, right);
		return;
	}
	if (!row.empty())
		fMerged = false;
	row.push_back({left, right});
}

void SpanSet::AddLine(double fromX, double fromY, double toX, double toY)
{
	ForEachLineSpan(RoundToPixel(float(fromX)), RoundToPixel(float(fromY)),
		RoundToPixel(float(toX)), RoundToPixel(float(toY)), fWindow,
		[this](int32 y, int32 left, int32 right) { Add(y, left, right); });
}

void SpanSet::AddRoundShape(const RoundShape& shape, bool outline, const Sector* sector)
{
	if (!shape.bounds.IsValid())
		return;
	auto add = [&](int32 y, int32 left, int32 right) {
		if (sector == nullptr) {
			Add(y, left, right);
			return;
		}
		// Clipping first keeps the per-pixel sector test from walking columns that Add would drop
		// anyway.
		left = std::max(left, fWindow.left);
		right = std::min(right, fWindow.right);
		int32 start = left;
		// The extra step at right + 1 flushes the last run. With columns 3..7 and only 5 outside
		// the sector, 3..4 is added at x = 5 and 6..7 at x = 8.
		for (int32 x = left; x <= right + 1; x++) {
			if (x <= right && sector->Contains(x, y))
				continue;
			if (start < x)
				Add(y, start, x - 1);
			start = x + 1;
		}
	};
	int32 first = std::max(shape.bounds.top, fWindow.top);
	int32 last = std::min(shape.bounds.bottom, fWindow.bottom);
	for (int32 y = first; y <= last; y++) {
		int32 left1;
		int32 right1;
		int32 left2;
		int32 right2;
		if (!outline) {
			if (shape.Span(y, left1, right1))
				add(y, left1, right1);
		} else if (shape.OutlineSpans(y, left1, right1, left2, right2)) {
			add(y, left1, right1);
			if (left2 <= right2)
				add(y, left2, right2);
		}
	}
}

IntRect SpanSet::Bounds()
{
	_Merge();
	IntRect bounds;
	for (size_t row = 0; row < fRows.size(); row++) {
		if (fRows[row].empty())
			continue;
		int32 y = fWindow.top + int32(row);
		// Once merged, the first run holds the row's lowest column and the last run its highest.
		IntRect line(fRows[row].front().left, y, fRows[row].back().right, y);
		bounds = bounds.IsValid() ? bounds | line : line;
	}
	return bounds;
}

void SpanSet::_Merge()
{
	if (fMerged)
		return;
	for (std::vector<Run>& row : fRows) {
		if (row.size() < 2)
			continue;
		std::sort(
			row.begin(), row.end(), [](const Run& a, const Run& b) { return a.left < b.left; });
		// Compacts in place, `kept` being the last finished run: 1..3, 2..6, 8..9 become 1..6,
		// 8..9.
		size_t kept = 0;
		for (size_t i = 1; i < row.size(); i++) {
			if (row[i].left <= row[kept].right + 1)
				row[kept].right = std::max(row[kept].right, row[i].right);
			else
				row[++kept] = row[i];
		}
		row.resize(kept + 1);
	}
	fMerged = true;
}

} // namespace saffron::render

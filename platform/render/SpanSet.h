// The pixels of one drawing call gathered as horizontal runs, so that each is painted once.
#pragma once

#include <vector>

#include <SupportDefs.h>

#include "ClipList.h"
#include "RoundShape.h"

namespace saffron::render {

// The part of an ellipse's pixels that a pie slice keeps: the pixels whose centres lie on the
// slice from `startAngle` degrees (counter-clockwise on the screen from the positive x axis)
// through `arcAngle` degrees (clockwise when negative), its edges included. Angles are taken on
// the ellipse as on a circle drawn into its box, so 45 degrees always points at the box's corner.
class Sector {
public:
	Sector(const IntRect& box, double startAngle, double arcAngle);

	bool Contains(int32 x, int32 y) const;

private:
	// Whether `(x, y)` lies at most half a turn counter-clockwise from `(fromX, fromY)`.
	static bool _Within(double fromX, double fromY, double x, double y);

	// The box's centre, doubled so that it is a whole number.
	int64 fCenterX2;
	int64 fCenterY2;
	// Directions of both edges in doubled pixel coordinates, y down.
	double fStartX;
	double fStartY;
	double fEndX;
	double fEndY;
	bool fFull;
	bool fBeyondHalf;
};

// Pixels inside a window (the visible part of the surface, in its coordinates), held as sorted,
// merged runs per row. Anything added outside the window is dropped.
class SpanSet {
public:
	explicit SpanSet(const IntRect& window);

	const IntRect& Window() const { return fWindow; }

	void Add(int32 y, int32 left, int32 right);
	// A one-pixel line between the pixels the two points fall on, both ends included.
	void AddLine(double fromX, double fromY, double toX, double toY);
	// A shape's pixels or its one-pixel outline, only those in `sector` when it is not null.
	void AddRoundShape(const RoundShape& shape, bool outline, const Sector* sector = nullptr);

	// The smallest rectangle holding every pixel; empty when there is none.
	IntRect Bounds();
	// Calls span(y, left, right) for every run, row by row from the top, left to right, runs of
	// a row apart and not touching.
	template <class Span> void ForEach(Span&& span)
	{
		_Merge();
		for (size_t row = 0; row < fRows.size(); row++) {
			for (const Run& run : fRows[row])
				span(fWindow.top + int32(row), run.left, run.right);
		}
	}

private:
	struct Run {
		int32 left;
		int32 right;
	};

	void _Merge();

	IntRect fWindow;
	std::vector<std::vector<Run>> fRows;
	bool fMerged = true;
};

} // namespace saffron::render

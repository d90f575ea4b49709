// Exact, aliased drawing: shapes become horizontal spans, spans are clipped and painted.
#include "Rasterizer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Palette.h"
#include "PixelFormat.h"

namespace saffron::render {

namespace {

typedef __int128 int128;

bool IsNumber(float value)
{
	return !std::isnan(value);
}

// Floor division for a positive divisor.
int64 FloorDivide(int64 value, int64 divisor)
{
	int64 quotient = value / divisor;
	return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The corner diameter in pixels for a radius, cut to the rectangle's size.
int32 CornerDiameter(float radius, int32 size)
{
	if (!(radius > 0))
		return 0;
	double diameter = std::floor(2.0 * double(radius) + 0.5);
	return diameter >= size ? size : int32(diameter);
}

} // namespace

// A rectangle whose corners are cut along an ellipse of diameterX x diameterY pixels: a plain
// rectangle when either is 1 or less, an ellipse when both are the rectangle's size. Rows are
// measured on pixel centres in doubled coordinates, so everything stays in integers: in an
// ellipse box A pixels wide and B high, column i has X = 2i - (A - 1) and row j has
// Y = 2j - (B - 1), and the pixel lies inside when X^2 B^2 + Y^2 A^2 <= A^2 B^2, except that
// the middle rows and columns always run from edge to edge.
struct Rasterizer::Shape {
	IntRect bounds;
	int32 diameterX = 0;
	int32 diameterY = 0;

	// The rectangle's pixels with each corner cut along a quarter ellipse of the radii.
	static Shape RoundRect(const BRect& rect, float xRadius, float yRadius)
	{
		Shape shape;
		shape.bounds = IntRect::FromRect(rect);
		shape.diameterX = CornerDiameter(xRadius, shape.bounds.PixelWidth());
		shape.diameterY = CornerDiameter(yRadius, shape.bounds.PixelHeight());
		return shape;
	}

	// The ellipse inscribed in the rectangle's pixels: corners cut to the full size.
	static Shape Ellipse(const BRect& rect)
	{
		Shape shape;
		shape.bounds = IntRect::FromRect(rect);
		shape.diameterX = shape.bounds.PixelWidth();
		shape.diameterY = shape.bounds.PixelHeight();
		return shape;
	}

	// The pixels of row y, false when the row has none.
	bool Span(int32 y, int32& _left, int32& _right) const
	{
		if (y < bounds.top || y > bounds.bottom)
			return false;
		int32 inset = 0;
		int32 fromEdge = std::min(y - bounds.top, bounds.bottom - y);
		if (diameterX > 1 && diameterY > 1 && fromEdge < diameterY / 2)
			inset = _Inset(fromEdge);
		_left = bounds.left + inset;
		_right = bounds.right - inset;
		return _left <= _right;
	}

	// How far row j of the corner ellipse (counted from its outer edge) starts from the left
	// edge of the ellipse box.
	int32 _Inset(int32 j) const
	{
		int64 a = diameterX;
		int64 b = diameterY;
		int64 y = 2 * int64(j) - (b - 1);
		int128 limit = int128(a * a) * (b * b - y * y);
		auto inside = [&](int64 x) { return int128(x * x) * (b * b) <= limit; };
		int64 x = int64(std::sqrt(double(limit)) / double(b));
		while (inside(x + 1))
			x++;
		while (x >= 0 && !inside(x))
			x--;
		x = std::min(x, a - 1);
		// X runs in steps of two from -(A - 1) to A - 1.
		if (((a - 1 - x) & 1) != 0)
			x--;
		// Thin ellipses would lose their ends between pixel centres: the middle rows always
		// reach the sides and the middle columns the top and the bottom.
		if (y >= -1 && y <= 1)
			x = a - 1;
		x = std::max(x, (a - 1) & 1);
		return int32((a - 1 - x) / 2);
	}
};

Rasterizer::Rasterizer(Surface& target, const ClipList& clip, const DrawState& state) :
	fTarget(target),
	fClip(clip),
	fState(state),
	fBlend(target, state),
	fVisible(clip.Bounds() & target.Bounds())
{
}

void Rasterizer::FillRect(const BRect& rect)
{
	_FillBlock(IntRect::FromRect(rect));
}

void Rasterizer::StrokeRect(const BRect& rect)
{
	Shape shape;
	shape.bounds = IntRect::FromRect(rect);
	_StrokeShape(shape);
}

void Rasterizer::StrokeLine(BPoint from, BPoint to)
{
	if (!IsNumber(from.x) || !IsNumber(from.y) || !IsNumber(to.x) || !IsNumber(to.y))
		return;
	int64 x0 = RoundToPixel(from.x);
	int64 y0 = RoundToPixel(from.y);
	int64 x1 = RoundToPixel(to.x);
	int64 y1 = RoundToPixel(to.y);
	// One order for both directions, so that a line and its reverse are the same pixels.
	if (y1 < y0 || (y1 == y0 && x1 < x0)) {
		std::swap(x0, x1);
		std::swap(y0, y1);
	}
	if (!fVisible.IsValid())
		return;
	int64 dx = x1 - x0;
	int64 dy = y1 - y0;
	int64 width = std::abs(dx);
	int64 step = dx < 0 ? -1 : 1;

	if (dy == 0) {
		_PaintSpan(int32(y0), int32(std::min(x0, x1)), int32(std::max(x0, x1)));
		return;
	}
	if (dx == 0) {
		_FillBlock(IntRect(int32(x0), int32(y0), int32(x0), int32(y1)));
		return;
	}
	if (width < dy) {
		// Steep: one pixel per row, x rounded half away from the start.
		int64 first = std::max<int64>(y0, fVisible.top);
		int64 last = std::min<int64>(y1, fVisible.bottom);
		for (int64 y = first; y <= last; y++) {
			int64 x = x0 + step * FloorDivide(2 * width * (y - y0) + dy, 2 * dy);
			_PaintSpan(int32(y), int32(x), int32(x));
		}
		return;
	}
	// Flat: one pixel per column, y rounded half away from the start; runs of one row are
	// painted as one span.
	int64 firstX = std::max<int64>(std::min(x0, x1), fVisible.left);
	int64 lastX = std::min<int64>(std::max(x0, x1), fVisible.right);
	if (firstX > lastX)
		return;
	auto rowAt = [&](int64 x) {
		return y0 + FloorDivide(2 * dy * std::abs(x - x0) + width, 2 * width);
	};
	int64 runStart = firstX;
	int64 runRow = rowAt(firstX);
	for (int64 x = firstX + 1; x <= lastX + 1; x++) {
		int64 row = x <= lastX ? rowAt(x) : runRow + 1;
		if (row != runRow) {
			if (runRow >= fVisible.top && runRow <= fVisible.bottom)
				_PaintSpan(int32(runRow), int32(runStart), int32(x - 1));
			runStart = x;
			runRow = row;
		}
	}
}

void Rasterizer::FillRoundRect(const BRect& rect, float xRadius, float yRadius)
{
	_FillShape(Shape::RoundRect(rect, xRadius, yRadius));
}

void Rasterizer::StrokeRoundRect(const BRect& rect, float xRadius, float yRadius)
{
	_StrokeShape(Shape::RoundRect(rect, xRadius, yRadius));
}

void Rasterizer::FillEllipse(const BRect& rect)
{
	_FillShape(Shape::Ellipse(rect));
}

void Rasterizer::StrokeEllipse(const BRect& rect)
{
	_StrokeShape(Shape::Ellipse(rect));
}

void Rasterizer::FillRegion(const ClipList& region)
{
	for (const IntRect& rect : region.Rects())
		_FillBlock(rect);
}

void Rasterizer::CopyBits(
	const Surface& source, const BRect& sourceRect, const BRect& destinationRect)
{
	IntRect from = IntRect::FromRect(sourceRect);
	IntRect to = IntRect::FromRect(destinationRect);
	if (!source.IsValid() || !from.IsValid() || !to.IsValid() || !fVisible.IsValid())
		return;
	if (source.Bits() == fTarget.Bits()) {
		// Drawing a surface onto itself: read from a copy of the part that is needed.
		IntRect needed = from & source.Bounds();
		if (!needed.IsValid())
			return;
		Surface copy(needed.PixelWidth(), needed.PixelHeight(), source.ColorSpace());
		if (!copy.IsValid())
			return;
		int32 bytesPerPixel = Surface::BytesPerPixel(source.ColorSpace());
		for (int32 y = needed.top; y <= needed.bottom; y++) {
			memcpy(copy.Row(y - needed.top), source.Row(y) + needed.left * bytesPerPixel,
				size_t(needed.PixelWidth()) * bytesPerPixel);
		}
		_CopyRows(copy, from.OffsetByCopy(-needed.left, -needed.top), to, fVisible);
		return;
	}
	_CopyRows(source, from, to, fVisible);
}

void Rasterizer::_FillBlock(const IntRect& rect)
{
	IntRect visible = rect & fVisible;
	if (!visible.IsValid())
		return;
	for (const IntRect& clip : fClip.RectsInRows(visible.top, visible.bottom)) {
		IntRect part = visible & clip;
		if (part.IsValid())
			fBlend.FillBlock(part);
	}
}

void Rasterizer::_PaintSpan(int32 y, int32 left, int32 right)
{
	if (y < fVisible.top || y > fVisible.bottom)
		return;
	left = std::max(left, fVisible.left);
	right = std::min(right, fVisible.right);
	if (left > right)
		return;
	for (const IntRect& clip : fClip.RectsInRows(y, y)) {
		if (y < clip.top || y > clip.bottom)
			continue;
		int32 partLeft = std::max(left, clip.left);
		int32 partRight = std::min(right, clip.right);
		if (partLeft <= partRight)
			fBlend.FillSpan(y, partLeft, partRight);
	}
}

void Rasterizer::_VisibleRows(const IntRect& bounds, int32& _first, int32& _last) const
{
	_first = std::max(bounds.top, fVisible.top);
	_last = std::min(bounds.bottom, fVisible.bottom);
}

void Rasterizer::_FillShape(const Shape& shape)
{
	if (!shape.bounds.IsValid() || !shape.bounds.Intersects(fVisible))
		return;
	int32 first;
	int32 last;
	_VisibleRows(shape.bounds, first, last);
	for (int32 y = first; y <= last; y++) {
		int32 left;
		int32 right;
		if (shape.Span(y, left, right))
			_PaintSpan(y, left, right);
	}
}

void Rasterizer::_StrokeShape(const Shape& shape)
{
	if (!shape.bounds.IsValid() || !shape.bounds.Intersects(fVisible))
		return;
	int32 first;
	int32 last;
	_VisibleRows(shape.bounds, first, last);
	for (int32 y = first; y <= last; y++) {
		int32 left;
		int32 right;
		if (!shape.Span(y, left, right))
			continue;
		// The pixels between these have all four neighbours inside the shape.
		int32 innerLeft = left + 1;
		int32 innerRight = right - 1;
		int32 aboveLeft;
		int32 aboveRight;
		int32 belowLeft;
		int32 belowRight;
		if (shape.Span(y - 1, aboveLeft, aboveRight) && shape.Span(y + 1, belowLeft, belowRight)) {
			innerLeft = std::max({innerLeft, aboveLeft, belowLeft});
			innerRight = std::min({innerRight, aboveRight, belowRight});
		} else {
			innerLeft = right + 1;
			innerRight = right;
		}
		if (innerLeft > innerRight) {
			_PaintSpan(y, left, right);
		} else {
			_PaintSpan(y, left, innerLeft - 1);
			_PaintSpan(y, innerRight + 1, right);
		}
	}
}

void Rasterizer::_CopyRows(
	const Surface& source, const IntRect& from, const IntRect& to, const IntRect& visible)
{
	IntRect target = to & visible;
	if (!target.IsValid())
		return;
	if (_CopyFast(source, from, to, target))
		return;

	int64 sourceWidth = from.PixelWidth();
	int64 sourceHeight = from.PixelHeight();
	int64 width = to.PixelWidth();
	int64 height = to.PixelHeight();
	// The source column or row under the centre of destination pixel i.
	auto sourceColumn = [&](int64 x) {
		return from.left + ((2 * (x - to.left) + 1) * sourceWidth) / (2 * width);
	};
	auto sourceRow = [&](int64 y) {
		return from.top + ((2 * (y - to.top) + 1) * sourceHeight) / (2 * height);
	};
	bool wide = Surface::BytesPerPixel(source.ColorSpace()) == 4;

	std::vector<rgb_color> colors(size_t(target.PixelWidth()));
	for (const IntRect& clip : fClip.RectsInRows(target.top, target.bottom)) {
		IntRect part = target & clip;
		if (!part.IsValid())
			continue;
		// Destination columns whose source column lies inside the source; the mapping grows
		// with x, so they form one run.
		int32 left = part.left;
		int32 right = part.right;
		while (left <= right && sourceColumn(left) < 0)
			left++;
		while (left <= right && sourceColumn(right) >= source.Width())
			right--;
		if (left > right)
			continue;
		for (int32 y = part.top; y <= part.bottom; y++) {
			int64 row = sourceRow(y);
			if (row < 0 || row >= source.Height())
				continue;
			const uint8* bits = source.Row(int32(row));
			for (int32 x = left; x <= right; x++) {
				int64 column = sourceColumn(x);
				uint32 pixel = wide ? reinterpret_cast<const uint32*>(bits)[column] : bits[column];
				colors[x - left] = source.ColorFor(pixel);
			}
			fBlend.DrawColors(y, left, right - left + 1, colors.data());
		}
	}
}

bool Rasterizer::_CopyFast(
	const Surface& source, const IntRect& from, const IntRect& to, const IntRect& target)
{
	// Unscaled copies between the common spaces move stored values without colours.
	if (fState.mode != B_OP_COPY || from.PixelWidth() != to.PixelWidth() ||
		from.PixelHeight() != to.PixelHeight())
		return false;
	color_space sourceSpace = source.ColorSpace();
	color_space targetSpace = fTarget.ColorSpace();
	bool sourceWide = Surface::BytesPerPixel(sourceSpace) == 4;
	bool targetWide = Surface::BytesPerPixel(targetSpace) == 4;
	bool sameBytes = sourceSpace == targetSpace && !(sourceSpace == B_RGB32);
	bool widen = sourceWide && targetWide;
	bool expand = sourceSpace == B_CMAP8 && targetWide;
	if (!sameBytes && !widen && !expand)
		return false;

	uint32 expanded[256];
	if (expand) {
		for (int32 index = 0; index < 256; index++)
			expanded[index] = fTarget.PixelFor(Palette::System().ColorAt(uint8(index)));
	}
	// B_RGB32 keeps no alpha, and B_RGB32 pixels read as opaque.
	uint32 opaque = (targetSpace == B_RGB32 || sourceSpace == B_RGB32) ? 0xff000000 : 0;
	int32 dx = from.left - to.left;
	int32 dy = from.top - to.top;
	IntRect sourceBounds = source.Bounds().OffsetByCopy(-dx, -dy);
	int32 bytesPerPixel = Surface::BytesPerPixel(targetSpace);
	for (const IntRect& clip : fClip.RectsInRows(target.top, target.bottom)) {
		IntRect part = target & clip & sourceBounds;
		if (!part.IsValid())
			continue;
		int32 count = part.PixelWidth();
		for (int32 y = part.top; y <= part.bottom; y++) {
			const uint8* in = source.Row(y + dy);
			uint8* out = fTarget.Row(y);
			if (sameBytes) {
				memcpy(out + part.left * bytesPerPixel, in + (part.left + dx) * bytesPerPixel,
					size_t(count) * bytesPerPixel);
			} else if (widen) {
				const uint32* input = reinterpret_cast<const uint32*>(in) + part.left + dx;
				uint32* output = reinterpret_cast<uint32*>(out) + part.left;
				for (int32 i = 0; i < count; i++)
					output[i] = input[i] | opaque;
			} else {
				const uint8* input = in + part.left + dx;
				uint32* output = reinterpret_cast<uint32*>(out) + part.left;
				for (int32 i = 0; i < count; i++)
					output[i] = expanded[input[i]];
			}
		}
	}
	return true;
}

} // namespace saffron::render

// Exact, aliased drawing: shapes become horizontal spans, spans are clipped and painted.
#include "Rasterizer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "LineSpans.h"
#include "Palette.h"
#include "PixelFormat.h"
#include "RoundShape.h"

namespace saffron::render {

namespace {

bool IsNumber(float value)
{
	return !std::isnan(value);
}

} // namespace

// fVisible is the quick outer bound that the drawing methods cut to first; the single clip
// rectangles are applied afterwards, since the bounds may also cover gaps between them.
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
	_StrokeShape(RoundShape::Rect(rect));
}

void Rasterizer::StrokeLine(BPoint from, BPoint to)
{
	// A coordinate that is not a number falls on no pixel, so the line is dropped before
	// RoundToPixel sees it.
	if (!IsNumber(from.x) || !IsNumber(from.y) || !IsNumber(to.x) || !IsNumber(to.y))
		return;
	// Passing fVisible lets the line walk leave out what cannot show; _PaintSpan still cuts each
	// span to the single clip rectangles.
	ForEachLineSpan(RoundToPixel(from.x), RoundToPixel(from.y), RoundToPixel(to.x),
		RoundToPixel(to.y), fVisible,
		[this](int32 y, int32 left, int32 right) { _PaintSpan(y, left, right); });
}

void Rasterizer::FillRoundRect(const BRect& rect, float xRadius, float yRadius)
{
	_FillShape(RoundShape::RoundRect(rect, xRadius, yRadius));
}

void Rasterizer::StrokeRoundRect(const BRect& rect, float xRadius, float yRadius)
{
	_StrokeShape(RoundShape::RoundRect(rect, xRadius, yRadius));
}

void Rasterizer::FillEllipse(const BRect& rect)
{
	_FillShape(RoundShape::Ellipse(rect));
}

void Rasterizer::StrokeEllipse(const BRect& rect)
{
	_StrokeShape(RoundShape::Ellipse(rect));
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
	// The same pixel memory means that writing could overwrite source pixels not yet read, for
	// instance when scrolling by a few rows.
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
		// The source rectangle moves with the copy's origin: if `from` starts at column 5 and so
		// does `needed`, it now starts at 0. If `from` starts at -3, `needed` starts at 0 and the
		// -3 stays, so those columns still draw nothing.
		_CopyRows(copy, from.OffsetByCopy(-needed.left, -needed.top), to, fVisible);
		return;
	}
	_CopyRows(source, from, to, fVisible);
}

// Cuts a whole rectangle against the clip list and hands each piece to the blend as a block,
// instead of going row by row through _PaintSpan.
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

// Lines, round shapes and outlines all end here. Callers may pass spans that reach beyond the
// surface, because the cut to fVisible comes before anything is painted.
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

// The result is an empty range, first > last, when the two rectangles share no row.
void Rasterizer::_VisibleRows(const IntRect& bounds, int32& _first, int32& _last) const
{
	_first = std::max(bounds.top, fVisible.top);
	_last = std::min(bounds.bottom, fVisible.bottom);
}

// Asks the shape for one span per visible row, so the cost follows the rows that can show and not
// the full height: a shape on rows 0 to 9 with rows 5 to 20 visible is asked for rows 5 to 9.
void Rasterizer::_FillShape(const RoundShape& shape)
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

void Rasterizer::_StrokeShape(const RoundShape& shape)
{
	if (!shape.bounds.IsValid() || !shape.bounds.Intersects(fVisible))
		return;
	int32 first;
	int32 last;
	_VisibleRows(shape.bounds, first, last);
	for (int32 y = first; y <= last; y++) {
		int32 left1;
		int32 right1;
		int32 left2;
		int32 right2;
		if (!shape.OutlineSpans(y, left1, right1, left2, right2))
			continue;
		// The two spans never overlap, which keeps B_OP_INVERT from undoing itself. A 10 x 10
		// rectangle at the origin gives 0..9 and an empty second span (0, -1) on row 0, but 0..0
		// and 9..9 on row 5.
		_PaintSpan(y, left1, right1);
		if (left2 <= right2)
			_PaintSpan(y, left2, right2);
	}
}

// The general copy: tries _CopyFast first, then maps every destination pixel back to a source
// pixel and sends whole runs through the blend. `from` and `to` must stay uncut, since the scale
// is taken from their full sizes; only `target` is clipped.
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
		// The centre of pixel i is (2i + 1) / 2, and doubling keeps it whole. Two columns
		// stretched to four give 2/8, 6/8, 10/8 and 14/8, so 0, 0, 1, 1. from.left is added after
		// the division, so the dividend is never negative and truncation rounds down.
		return from.left + ((2 * (x - to.left) + 1) * sourceWidth) / (2 * width);
	};
	auto sourceRow = [&](int64 y) {
		return from.top + ((2 * (y - to.top) + 1) * sourceHeight) / (2 * height);
	};
	const bool wide = Surface::BytesPerPixel(source.ColorSpace()) == 4;
	// 32-bit pixels are drawn as they are stored where the blend can; the rest as colours.
	const bool packed = wide && fBlend.DrawsPixels();
	const bool opaque = source.ColorSpace() == B_RGB32;
	// With equal widths the mapping reduces to from.left + i, so source columns are consecutive
	// and a run needs only its first one, even if the heights differ.
	const bool unscaled = sourceWidth == width;

	// The source column of each destination column of the target, found once.
	std::vector<int32> columns(size_t(target.PixelWidth()));
	for (int32 x = target.left; x <= target.right; x++)
		columns[size_t(x - target.left)] = int32(sourceColumn(x));
	// Scratch space for one row of colours, left empty when stored pixels are drawn directly.
	std::vector<rgb_color> colors(packed ? 0 : size_t(target.PixelWidth()));
	for (const IntRect& clip : fClip.RectsInRows(target.top, target.bottom)) {
		IntRect part = target & clip;
		if (!part.IsValid())
			continue;
		// Destination columns whose source column lies inside the source; the mapping grows
		// with x, so they form one run.
		int32 left = part.left;
		int32 right = part.right;
		// Trimming here, once per clip rectangle, is what keeps the reads below inside the source
		// row without a test per pixel.
		while (left <= right && columns[size_t(left - target.left)] < 0)
			left++;
		while (left <= right && columns[size_t(right - target.left)] >= source.Width())
			right--;
		if (left > right)
			continue;
		// Shifted so that index 0 is the source column of `left`, after trimming.
		const int32* runColumns = columns.data() + (left - target.left);
		for (int32 y = part.top; y <= part.bottom; y++) {
			int64 row = sourceRow(y);
			// Rows get the same treatment as the columns: those that map outside the source draw
			// nothing.
			if (row < 0 || row >= source.Height())
				continue;
			const uint8* bits = source.Row(int32(row));
			if (packed) {
				const uint32* pixels = reinterpret_cast<const uint32*>(bits);
				if (unscaled)
					fBlend.DrawPixels(
						y, left, right - left + 1, pixels + runColumns[0], nullptr, opaque);
				else
					fBlend.DrawPixels(y, left, right - left + 1, pixels, runColumns, opaque);
				continue;
			}
			for (int32 x = left; x <= right; x++) {
				const int32 column = runColumns[x - left];
				uint32 pixel = wide ? reinterpret_cast<const uint32*>(bits)[column] : bits[column];
				colors[x - left] = source.ColorFor(pixel);
			}
			fBlend.DrawColors(y, left, right - left + 1, colors.data());
		}
	}
}

// Returns false before touching any pixel, so _CopyRows can start afresh; true means the copy is
// done, even if clipping left nothing to move.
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
	// B_RGB32 onto itself is excluded because its fourth byte has to be set to 0xff; it takes the
	// `widen` path, where 0x00102030 is stored as 0xff102030.
	bool sameBytes = sourceSpace == targetSpace && !(sourceSpace == B_RGB32);
	bool widen = sourceWide && targetWide;
	bool expand = sourceSpace == B_CMAP8 && targetWide;
	if (!sameBytes && !widen && !expand)
		return false;

	uint32 expanded[256];
	// Converts the whole palette once, leaving a single table lookup per pixel.
	if (expand) {
		for (int32 index = 0; index < 256; index++)
			expanded[index] = fTarget.PixelFor(Palette::System().ColorAt(uint8(index)));
	}
	// B_RGB32 keeps no alpha, and B_RGB32 pixels read as opaque.
	uint32 opaque = (targetSpace == B_RGB32 || sourceSpace == B_RGB32) ? 0xff000000 : 0;
	// Source column = destination column + dx, and likewise for rows with dy.
	int32 dx = from.left - to.left;
	int32 dy = from.top - to.top;
	// The source's bounds moved into destination coordinates, so that one intersection per clip
	// rectangle keeps both the reads and the writes in range.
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

// Views: the drawing calls, clipped to the visible area and rasterised into the target.
#include "View.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <Bitmap.h>

#include "DrawingTarget.h"
#include "PictureCodingPrivate.h"
#include "ViewPrivate.h"
#include "render/ClipList.h"
#include "render/DrawState.h"
#include "render/GlyphCache.h"
#include "render/Rasterizer.h"
#include "render/SpanPainter.h"
#include "render/SpanSet.h"
#include "render/Surface.h"
#include "render/Utf8.h"

using saffron::render::ClipList;
using saffron::render::DrawState;
using saffron::render::GlyphCache;
using saffron::render::IntRect;
using saffron::render::Rasterizer;

namespace {

// The rectangle spanned by two points, whichever order they come in.
BRect Span(BPoint a, BPoint b)
{
	// StrokeLine gives this as its area; with left greater than right it would be invalid and
	// _Paint would take the whole clip as changed.
	return BRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// One drawing call of a view: where it draws, through what clip, with what state.
struct DrawCall {
	saffron::render::Surface& surface;
	const ClipList& clip;
	const DrawState& state;
	// From the view's coordinates to the target's.
	BPoint offset;
	// The target's pixels that may have changed; a paint step that knows better narrows it.
	IntRect changed;

	// Text needs none, so a call makes its rasteriser only when it draws shapes or bitmaps.
	Rasterizer MakeRasterizer() const { return Rasterizer(surface, clip, state); }
};

} // namespace

// Runs one drawing call: checks there is something to draw on, sets the pattern, lets `paint` draw
// in target coordinates and reports the changed pixels to the target. Without a target, pixels or
// visible area it returns without calling `paint`, so a caller that needs a result from it must
// allow for that, as _DrawText does.
template <class Paint> void BView::_Paint(const pattern& fill, BRect area, Paint&& paint)
{
	if (fTarget == nullptr)
		return;
	assert(fTarget->IsLockedByCaller() &&
		"BView drawing needs the lock of the view's window or bitmap");
	saffron::render::Surface* surface = fTarget->Pixels();
	if (surface == nullptr)
		return;
	const ClipList& clip = _Clip();
	if (clip.IsEmpty())
		return;

	DrawState& state = fState->draw;
	// The pattern is written into the view's own state, where the rest of the drawing state
	// already is, and stays there until the next call sets its own.
	state.fillPattern = fill;
	const BPoint offset = _TargetOffset();
	// What may change: the pixels of the call's area, rounded as the rasteriser rounds its
	// shapes, within the clip.
	const IntRect bounds = clip.Bounds();
	IntRect changed = bounds;
	// An invalid area, such as the default BRect, leaves the whole clip as changed. A valid one
	// narrows it: (2, 2, 5, 5) at offset (10, 20) becomes (12, 22, 15, 25), cut to the clip.
	if (area.IsValid())
		changed = changed & IntRect::FromRect(area.OffsetByCopy(offset));
	DrawCall call{*surface, clip, state, offset, changed};
	paint(call);

	// Cut again because `paint` may have set its own rectangle; if nothing is left, the target is
	// told nothing.
	const IntRect pixels = call.changed & bounds;
	if (pixels.IsValid())
		fTarget->DidDraw({pixels.left, pixels.top, pixels.right, pixels.bottom});
}

void BView::StrokeLine(BPoint toPoint, const pattern& p)
{
	StrokeLine(fState->pen, toPoint, p);
}

void BView::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
	// `start` is a copy, so moving the pen first does not disturb a line that begins at it. The
	// pen moves even when the line is recorded or falls outside the clip.
	fState->pen = end;
	// Recording comes before the wide pen test, so a picture holds the line as asked for, not the
	// shape its width makes of it.
	if (saffron::Record(_Recording(), saffron::PictureOp::kStrokeLine, start, end, p))
		return;
	if (_HasWidePen()) {
		_StrokeWideLine(start, end, p);
		return;
	}
	_Paint(p, Span(start, end), [&](DrawCall& call) {
		call.MakeRasterizer().StrokeLine(start + call.offset, end + call.offset);
	});
}

void BView::StrokeRect(BRect rect, const pattern& p)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kStrokeRect, rect, p))
		return;
	if (_HasWidePen()) {
		_StrokeWideRoundRect(rect, 0, 0, p);
		return;
	}
	_Paint(p, rect,
		[&](DrawCall& call) { call.MakeRasterizer().StrokeRect(rect.OffsetByCopy(call.offset)); });
}

void BView::FillRect(BRect rect, const pattern& p)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillRect, rect, p))
		return;
	_Paint(p, rect,
		[&](DrawCall& call) { call.MakeRasterizer().FillRect(rect.OffsetByCopy(call.offset)); });
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	if (saffron::Record(
			_Recording(), saffron::PictureOp::kStrokeRoundRect, rect, xRadius, yRadius, p))
		return;
	if (_HasWidePen()) {
		_StrokeWideRoundRect(rect, xRadius, yRadius, p);
		return;
	}
	_Paint(p, rect, [&](DrawCall& call) {
		call.MakeRasterizer().StrokeRoundRect(rect.OffsetByCopy(call.offset), xRadius, yRadius);
	});
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	if (saffron::Record(
			_Recording(), saffron::PictureOp::kFillRoundRect, rect, xRadius, yRadius, p))
		return;
	_Paint(p, rect, [&](DrawCall& call) {
		call.MakeRasterizer().FillRoundRect(rect.OffsetByCopy(call.offset), xRadius, yRadius);
	});
}

void BView::StrokeEllipse(BRect rect, const pattern& p)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kStrokeEllipse, rect, p))
		return;
	if (_HasWidePen()) {
		_StrokeWideEllipse(rect, p);
		return;
	}
	_Paint(p, rect, [&](DrawCall& call) {
		call.MakeRasterizer().StrokeEllipse(rect.OffsetByCopy(call.offset));
	});
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
	// Center (10, 10) with radii 4 and 2 gives the rectangle (6, 8, 14, 12); recording is left to
	// the overload called, so it happens once.
	StrokeEllipse(
		BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::FillEllipse(BRect rect, const pattern& p)
{
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillEllipse, rect, p))
		return;
	_Paint(p, rect,
		[&](DrawCall& call) { call.MakeRasterizer().FillEllipse(rect.OffsetByCopy(call.offset)); });
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
	FillEllipse(
		BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::FillRegion(BRegion* region, const pattern& p)
{
	if (region == nullptr || region->CountRects() == 0)
		return;
	if (saffron::Record(_Recording(), saffron::PictureOp::kFillRegion, *region, p))
		return;
	// The region's pixels move by the rounded offset, which may round apart from its edges.
	_Paint(p, region->Frame().InsetByCopy(-1, -1), [&](DrawCall& call) {
		// A copy, because the shift below would otherwise move the caller's region.
		ClipList pixels = saffron::ClipOf(*region);
		pixels.OffsetBy(saffron::render::RoundToPixel(call.offset.x),
			saffron::render::RoundToPixel(call.offset.y));
		call.MakeRasterizer().FillRegion(pixels);
	});
}

void BView::DrawString(const char* text, escapement_delta* delta)
{
	_DrawText(text, -1, fState->pen, delta);
}

void BView::DrawString(const char* text, BPoint where, escapement_delta* delta)
{
	_DrawText(text, -1, where, delta);
}

void BView::DrawString(const char* text, int32 length, escapement_delta* delta)
{
	_DrawText(text, length, fState->pen, delta);
}

void BView::DrawString(const char* text, int32 length, BPoint where, escapement_delta* delta)
{
	_DrawText(text, length, where, delta);
}

void BView::_DrawText(const char* text, int32 length, BPoint where, escapement_delta* delta)
{
	if (text == nullptr)
		return;
	GlyphCache& cache = GlyphCache::Default();
	const BFont& font = fState->font;
	const float size = font.Size();
	const saffron::render::FaceId face = font.FaceId();
	// A delta of two zeros counts as none, so the text goes out in one call rather than character
	// by character.
	const bool spaced = delta != nullptr && (delta->nonspace != 0 || delta->space != 0);
	// Plain text is measured by drawing it; text that is spaced out or not drawn, apart.
	bool measured = false;
	float advance = 0;
	const bool recorded = saffron::Record(_Recording(), saffron::PictureOp::kDrawString,
		saffron::TextRun{text, size_t(saffron::render::TextEnd(text, length) - text)}, where,
		spaced, spaced ? *delta : escapement_delta{0, 0});
	if (!recorded)
		_Paint(B_SOLID_HIGH, BRect(), [&](DrawCall& call) {
			const float y = where.y + call.offset.y;
			if (!spaced) {
				// The glyph cache returns the advance as it draws, which spares a second pass;
				// `measured` stays false if _Paint never gets here.
				advance = cache.DrawString(call.surface, call.clip, call.state, face, size,
					where.x + call.offset.x, y, text, length, &call.changed);
				measured = true;
				return;
			}
			// _Paint was given no area, so this holds the whole clip; it is emptied to gather the
			// union of the characters' own rectangles.
			call.changed = IntRect();
			float x = where.x + call.offset.x;
			const char* cursor = text;
			const char* end = saffron::render::TextEnd(text, length);
			while (cursor < end) {
				const char* start = cursor;
				// Moves `cursor` past one character, so the difference from `start` is its length
				// in bytes: 2 for U+00E9 in UTF-8.
				const uint32 codePoint = saffron::render::NextCodePoint(cursor, end);
				IntRect inked;
				x += cache.DrawString(call.surface, call.clip, call.state, face, size, x, y, start,
					static_cast<int32>(cursor - start), &inked);
				x += codePoint == ' ' ? delta->space : delta->nonspace;
				if (inked.IsValid())
					call.changed = call.changed.IsValid() ? call.changed | inked : inked;
			}
		});
	if (!measured) {
		// Text that was spaced, recorded or not painted is measured here, since the pen must move
		// by its width whether or not it was drawn.
		advance = cache.StringWidth(face, size, text, length);
		if (spaced) {
			// Each character's advance grows by the delta, in pixels per character.
			const char* cursor = text;
			const char* end = saffron::render::TextEnd(text, length);
			while (cursor < end) {
				// With nonspace 1 and space 3, "a b" grows by 1 + 3 + 1 = 5.
				advance += saffron::render::NextCodePoint(cursor, end) == ' ' ? delta->space
																			  : delta->nonspace;
			}
		}
	}
	fState->pen = BPoint(where.x + advance, where.y);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	// The source rectangle is in the bitmap's own coordinates, which start at its bounds.
	if (saffron::Record(_Recording(), saffron::PictureOp::kDrawBitmap, bitmap, srcRect, dstRect))
		return;
	const BPoint origin = bitmap->Bounds().LeftTop();
	// The surface counts from zero: with bounds starting at (5, 5), a source of (5, 5, 8, 8)
	// becomes (0, 0, 3, 3). A recording is given the rectangle before this shift.
	const BRect source = srcRect.OffsetByCopy(-origin.x, -origin.y);
	_Paint(B_SOLID_HIGH, dstRect, [&](DrawCall& call) {
		call.MakeRasterizer().CopyBits(
			bitmap->_Surface(), source, dstRect.OffsetByCopy(call.offset));
	});
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect dstRect)
{
	if (bitmap != nullptr)
		DrawBitmap(bitmap, bitmap->Bounds(), dstRect);
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap != nullptr)
		DrawBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds().OffsetToCopy(where));
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, fState->pen);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	DrawBitmap(bitmap, srcRect, dstRect);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}

void BView::_FillRegion(const ClipList& area, rgb_color color)
{
	saffron::render::Surface* surface = fTarget != nullptr ? fTarget->Pixels() : nullptr;
	if (surface == nullptr || area.IsEmpty())
		return;
	// A fresh state keeps the view's own pattern and colours out of it and unchanged. The area is
	// already in target pixels, so no offset is added.
	DrawState state;
	state.highColor = color;
	Rasterizer rasterizer(*surface, area, state);
	rasterizer.FillRegion(area);
	const IntRect frame = area.Bounds();
	fTarget->DidDraw({frame.left, frame.top, frame.right, frame.bottom});
}

void BView::_DrawViewBitmap(const ClipList& clip)
{
	const ViewBitmap& picture = *fViewBitmap;
	saffron::render::Surface* surface = fTarget->Pixels();
	const BRect bounds = Bounds();
	// The last two arguments are how far the view has grown since `viewBounds` was kept: 200 wide
	// now against 150 gives 50.
	const BRect destination = saffron::FollowedFrame(picture.destination, picture.followFlags,
		bounds.Width() - picture.viewBounds.Width(), bounds.Height() - picture.viewBounds.Height());
	if (surface == nullptr || !destination.IsValid() || clip.IsEmpty())
		return;
	DrawState state;
	Rasterizer rasterizer(*surface, clip, state);

	// Tiles repeat the destination rectangle across the bounds in the directions asked for.
	const float stepX = destination.Width() + 1;
	// One is added because a BRect includes its right and bottom edges: 0 to 15 has width 15 but
	// covers 16 pixels.
	const float stepY = destination.Height() + 1;
	float firstX = destination.left;
	float lastX = destination.left;
	float firstY = destination.top;
	float lastY = destination.top;
	if ((picture.options & B_TILE_BITMAP_X) != 0) {
		// Steps back by whole tiles to start at or before the left edge: a destination at 40,
		// bounds from 0 and a step of 16 give ceil(2.5) = 3 tiles, so 40 - 48 = -8.
		firstX -= std::ceil((destination.left - bounds.left) / stepX) * stepX;
		lastX = bounds.right;
	}
	if ((picture.options & B_TILE_BITMAP_Y) != 0) {
		firstY -= std::ceil((destination.top - bounds.top) / stepY) * stepY;
		lastY = bounds.bottom;
	}
	const BRect source = picture.source.OffsetByCopy(-picture.bitmap->Bounds().LeftTop());
	const BPoint offset = _TargetOffset();
	// In a direction without tiling first and last are equal, so that loop runs once.
	for (float y = firstY; y <= lastY; y += stepY) {
		for (float x = firstX; x <= lastX; x += stepX) {
			rasterizer.CopyBits(picture.bitmap->_Surface(), source,
				destination.OffsetToCopy(x, y).OffsetByCopy(offset));
		}
	}
	const IntRect frame = clip.Bounds();
	fTarget->DidDraw({frame.left, frame.top, frame.right, frame.bottom});
}

void BView::_PaintSpans(const pattern& fill, const BGradient* gradient,
	const std::function<void(saffron::render::SpanSet&, BPoint)>& build)
{
	_Paint(fill, BRect(), [&](DrawCall& call) {
		// Spans are collected within the clip's bounds and the surface; the painter is still given
		// the exact clip, which may have holes.
		saffron::render::SpanSet spans(call.clip.Bounds() & call.surface.Bounds());
		build(spans, call.offset);
		call.changed = spans.Bounds();
		saffron::render::SpanPainter painter(call.surface, call.clip, call.state);
		// Without a gradient the pattern that _Paint put in the state is used; a gradient is
		// handed the offset, as the spans already lie in target coordinates.
		if (gradient == nullptr)
			painter.Paint(spans);
		else
			saffron::PaintGradient(painter, spans, *gradient, call.offset);
	});
}

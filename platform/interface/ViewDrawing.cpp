// Views: the drawing calls, clipped to the visible area and rasterised into the target.
#include "View.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include <Bitmap.h>

#include "DrawingTarget.h"
#include "ViewPrivate.h"
#include "render/ClipList.h"
#include "render/DrawState.h"
#include "render/GlyphCache.h"
#include "render/Rasterizer.h"
#include "render/Surface.h"
#include "render/Utf8.h"

using saffron::render::ClipList;
using saffron::render::DrawState;
using saffron::render::GlyphCache;
using saffron::render::IntRect;
using saffron::render::Rasterizer;

namespace {

ClipList ToClipList(const BRegion& region)
{
	ClipList clip;
	for (int32 i = 0; i < region.CountRects(); i++) {
		const clipping_rect rect = region.RectAtInt(i);
		clip.Include(IntRect(rect.left, rect.top, rect.right, rect.bottom));
	}
	return clip;
}

// The rectangle spanned by two points, whichever order they come in.
BRect Span(BPoint a, BPoint b)
{
	return BRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// One drawing call of a view: where it draws, through what clip, with what state.
struct DrawCall {
	saffron::render::Surface& surface;
	const ClipList& clip;
	const DrawState& state;
	// From the view's coordinates to the target's.
	BPoint offset;
	Rasterizer rasterizer;
};

} // namespace

template <class Paint> void BView::_Paint(const pattern& fill, BRect area, Paint&& paint)
{
	if (fTarget == nullptr)
		return;
	assert(fTarget->IsLockedByCaller() &&
		"BView drawing needs the lock of the view's window or bitmap");
	saffron::render::Surface* surface = fTarget->Pixels();
	if (surface == nullptr)
		return;
	const BRegion visible = _VisibleRegion();
	if (visible.CountRects() == 0)
		return;

	const ClipList clip = ToClipList(visible);
	DrawState state;
	state.highColor = fState->highColor;
	state.lowColor = fState->lowColor;
	state.mode = fState->mode;
	state.fillPattern = fill;
	state.sourceAlpha = fState->sourceAlpha;
	state.alphaFunction = fState->alphaFunction;
	const BPoint offset = _TargetOffset();
	DrawCall call{*surface, clip, state, offset, Rasterizer(*surface, clip, state)};
	paint(call);

	// What may have changed: the call's area, a pixel wider for rounding, within the clip.
	BRect changed = visible.Frame();
	if (area.IsValid())
		changed = changed & area.OffsetByCopy(offset).InsetByCopy(-1, -1);
	const IntRect pixels = IntRect::FromRect(changed);
	if (pixels.IsValid())
		fTarget->DidDraw({pixels.left, pixels.top, pixels.right, pixels.bottom});
}

void BView::StrokeLine(BPoint toPoint, const pattern& p)
{
	StrokeLine(fState->pen, toPoint, p);
}

void BView::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
	fState->pen = end;
	_Paint(p, Span(start, end), [&](DrawCall& call) {
		call.rasterizer.StrokeLine(start + call.offset, end + call.offset);
	});
}

void BView::StrokeRect(BRect rect, const pattern& p)
{
	_Paint(p, rect,
		[&](DrawCall& call) { call.rasterizer.StrokeRect(rect.OffsetByCopy(call.offset)); });
}

void BView::FillRect(BRect rect, const pattern& p)
{
	_Paint(
		p, rect, [&](DrawCall& call) { call.rasterizer.FillRect(rect.OffsetByCopy(call.offset)); });
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	_Paint(p, rect, [&](DrawCall& call) {
		call.rasterizer.StrokeRoundRect(rect.OffsetByCopy(call.offset), xRadius, yRadius);
	});
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	_Paint(p, rect, [&](DrawCall& call) {
		call.rasterizer.FillRoundRect(rect.OffsetByCopy(call.offset), xRadius, yRadius);
	});
}

void BView::StrokeEllipse(BRect rect, const pattern& p)
{
	_Paint(p, rect,
		[&](DrawCall& call) { call.rasterizer.StrokeEllipse(rect.OffsetByCopy(call.offset)); });
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
	StrokeEllipse(
		BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::FillEllipse(BRect rect, const pattern& p)
{
	_Paint(p, rect,
		[&](DrawCall& call) { call.rasterizer.FillEllipse(rect.OffsetByCopy(call.offset)); });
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
	_Paint(p, region->Frame(), [&](DrawCall& call) {
		ClipList pixels = ToClipList(*region);
		pixels.OffsetBy(saffron::render::RoundToPixel(call.offset.x),
			saffron::render::RoundToPixel(call.offset.y));
		call.rasterizer.FillRegion(pixels);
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
	const bool spaced = delta != nullptr && (delta->nonspace != 0 || delta->space != 0);
	float advance = cache.StringWidth(font.FaceId(), size, text, length);
	if (spaced) {
		// Each character's advance grows by the delta, in pixels per character.
		const char* cursor = text;
		const char* end = saffron::render::TextEnd(text, length);
		while (cursor < end) {
			advance +=
				saffron::render::NextCodePoint(cursor, end) == ' ' ? delta->space : delta->nonspace;
		}
	}

	font_height height;
	font.GetHeight(&height);
	const BRect area(where.x - size, where.y - height.ascent - 2, where.x + advance + size,
		where.y + height.descent + 2);
	_Paint(B_SOLID_HIGH, area, [&](DrawCall& call) {
		const float y = where.y + call.offset.y;
		if (!spaced) {
			cache.DrawString(call.surface, call.clip, call.state, font.FaceId(), size,
				where.x + call.offset.x, y, text, length);
			return;
		}
		float x = where.x + call.offset.x;
		const char* cursor = text;
		const char* end = saffron::render::TextEnd(text, length);
		while (cursor < end) {
			const char* start = cursor;
			const uint32 codePoint = saffron::render::NextCodePoint(cursor, end);
			x += cache.DrawString(call.surface, call.clip, call.state, font.FaceId(), size, x, y,
				start, static_cast<int32>(cursor - start));
			x += codePoint == ' ' ? delta->space : delta->nonspace;
		}
	});
	fState->pen = BPoint(where.x + advance, where.y);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	// The source rectangle is in the bitmap's own coordinates, which start at its bounds.
	const BPoint origin = bitmap->Bounds().LeftTop();
	const BRect source = srcRect.OffsetByCopy(-origin.x, -origin.y);
	_Paint(B_SOLID_HIGH, dstRect, [&](DrawCall& call) {
		call.rasterizer.CopyBits(bitmap->_Surface(), source, dstRect.OffsetByCopy(call.offset));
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

void BView::_FillRegion(const BRegion& area, rgb_color color)
{
	saffron::render::Surface* surface = fTarget != nullptr ? fTarget->Pixels() : nullptr;
	if (surface == nullptr || area.CountRects() == 0)
		return;
	const ClipList clip = ToClipList(area);
	DrawState state;
	state.highColor = color;
	Rasterizer rasterizer(*surface, clip, state);
	rasterizer.FillRegion(clip);
	const clipping_rect frame = area.FrameInt();
	fTarget->DidDraw(frame);
}

void BView::_DrawViewBitmap(const BRegion& clip)
{
	const ViewBitmap& picture = *fViewBitmap;
	saffron::render::Surface* surface = fTarget->Pixels();
	const BRect destination = picture.destination;
	if (surface == nullptr || !destination.IsValid() || clip.CountRects() == 0)
		return;
	const ClipList pixels = ToClipList(clip);
	DrawState state;
	Rasterizer rasterizer(*surface, pixels, state);

	// Tiles repeat the destination rectangle across the bounds in the directions asked for.
	const BRect bounds = Bounds();
	const float stepX = destination.Width() + 1;
	const float stepY = destination.Height() + 1;
	float firstX = destination.left;
	float lastX = destination.left;
	float firstY = destination.top;
	float lastY = destination.top;
	if ((picture.options & B_TILE_BITMAP_X) != 0) {
		firstX -= std::ceil((destination.left - bounds.left) / stepX) * stepX;
		lastX = bounds.right;
	}
	if ((picture.options & B_TILE_BITMAP_Y) != 0) {
		firstY -= std::ceil((destination.top - bounds.top) / stepY) * stepY;
		lastY = bounds.bottom;
	}
	const BRect source = picture.source.OffsetByCopy(-picture.bitmap->Bounds().LeftTop());
	const BPoint offset = _TargetOffset();
	for (float y = firstY; y <= lastY; y += stepY) {
		for (float x = firstX; x <= lastX; x += stepX) {
			rasterizer.CopyBits(picture.bitmap->_Surface(), source,
				destination.OffsetToCopy(x, y).OffsetByCopy(offset));
		}
	}
	fTarget->DidDraw(clip.FrameInt());
}

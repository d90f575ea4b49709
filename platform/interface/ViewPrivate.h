// The drawing state of a view and the picture it lays down under its drawing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <Bitmap.h>
#include <Font.h>
#include <GraphicsDefs.h>
#include <Gradient.h>
#include <Region.h>
#include <View.h>

#include "render/ClipList.h"
#include "render/DrawState.h"

struct BView::State {
	// The colours, mode and blending the rasteriser paints with, held here once; each drawing
	// call sets its pattern in it.
	saffron::render::DrawState draw;
	rgb_color viewColor = {255, 255, 255, 255};
	float penSize = 1;
	cap_mode lineCap = B_BUTT_CAP;
	join_mode lineJoin = B_MITER_JOIN;
	float miterLimit = B_DEFAULT_MITER_LIMIT;
	int32 fillRule = B_NONZERO;
	BPoint pen;
	BFont font;
	// In the view's own coordinates; none means the visible area is not cut further.
	std::optional<BRegion> constraint;
};

// What a view keeps between drawing calls: where it lies in its target and which pixels it may
// draw on. Each part is valid while its epoch is the target's (DrawingTarget::GeometryEpoch and
// UpdateEpoch); 0 means never made.
struct BView::Clip {
	// One child's frame in target pixels, one pixel wider on each side, and its index.
	struct ChildSpan {
		saffron::render::IntRect frame;
		int32 index;
	};

	uint64 offsetEpoch = 0;
	BPoint offset;
	// The view's bounds cut by its ancestors' and the target's, in target coordinates, not yet
	// rounded to pixels.
	BRect area;

	uint64 visibleEpoch = 0;
	// Whether `visible` was made with B_DRAW_ON_CHILDREN set.
	bool drawsOnChildren = false;
	saffron::render::ClipList visible;

	uint64 updateEpoch = 0;
	// `visible` within the region being redrawn.
	saffron::render::ClipList updating;

	// The children sorted by their frames' tops, so that an update finds the few a small region
	// meets without looking at every one.
	uint64 childrenEpoch = 0;
	std::vector<ChildSpan> children;
	int32 tallestChild = 0;
};

// What a view knows for layouts (ViewLayout.cpp).
struct BView::LayoutData {
	BSize explicitMin;
	BSize explicitMax;
	BSize explicitPreferred;
	BAlignment explicitAlignment;
	// The frame's size as the application (or a resizing mode) last made it, which
	// GetPreferredSize reports; what a layout gives the view does not change it, so a layout
	// never grows a view's own minimum by laying it out.
	BSize ownSize;
	// Owned; null without one.
	BLayout* layout = nullptr;
	// The items that stand for this view in layouts.
	std::vector<BLayoutItem*> items;
	bool needsLayout = true;
	bool invalidating = false;
	int32 invalidationDisabled = 0;
};

namespace saffron {

// Layouts move and resize views through this, so that the view can tell their changes from the
// application's.
struct LayoutAccess {
	static void SetFrame(BView* view, BRect frame)
	{
		const BSize own = view->fLayoutData->ownSize;
		view->_SetFrame(frame);
		view->fLayoutData->ownSize = own;
	}
	// The view's own parent, the top view of a window included.
	static BView* ParentOf(const BView* view) { return view->fParent; }
	static void AddChild(BView* parent, BView* child) { parent->_AddChild(child, nullptr); }
	static bool IsHiddenItself(const BView* view) { return view->fHidden; }
	static void RequestLayout(BView* view) { view->_RequestLayout(); }
	static void AddItem(BView* view, BLayoutItem* item);
	static void RemoveItem(BView* view, BLayoutItem* item);
	// The layout is being deleted: its owner no longer has it.
	static void ForgetLayout(BView* view, BLayout* layout);
};

namespace render {
class SpanPainter;
class SpanSet;
} // namespace render

// Paints `spans` with `gradient`, whose geometry is in the view's coordinates, `offset` from
// the target's.
void PaintGradient(
	render::SpanPainter& painter, render::SpanSet& spans, const BGradient& gradient, BPoint offset);

// `frame` moved as a resizing mode says when the area it lies in grows by dx, dy: each nibble
// tells which edge of the area one edge of the frame follows.
BRect FollowedFrame(BRect frame, uint32 mode, float dx, float dy);

// `target` takes the properties of `font` that `mask` names (B_FONT_SIZE ...).
void ApplyFont(BFont* target, const BFont& font, uint32 mask);

} // namespace saffron

// B_TRANSPARENT_32_BIT, compared in all four bytes.
inline bool IsTransparent(rgb_color color)
{
	return color.red == B_TRANSPARENT_32_BIT.red && color.green == B_TRANSPARENT_32_BIT.green &&
		color.blue == B_TRANSPARENT_32_BIT.blue && color.alpha == B_TRANSPARENT_32_BIT.alpha;
}

// The view's own copy of the picture given to SetViewBitmap.
struct BView::ViewBitmap {
	std::unique_ptr<BBitmap> bitmap;
	BRect source;
	BRect destination;
	// Moves the destination as the view's size changes, by the rules of a resizing mode.
	uint32 followFlags;
	uint32 options;
	// The view's bounds when the picture was set, which followFlags count from.
	BRect viewBounds;
};

// What views draw into: the backing store of a window or the pixels of a bitmap.
#pragma once

#include <memory>
#include <vector>

#include <Rect.h>
#include <Region.h>

#include "render/ClipList.h"

class BView;
class BWindow;

namespace saffron {

namespace render {
class Surface;
} // namespace render

// A target owns the top view of its tree; the views below it draw into the target's pixels in
// target coordinates, whose (0, 0) is the target's first pixel. Everything here is called with
// the target's lock held (the window's, or the bitmap's own).
class DrawingTarget {
public:
	// `bounds` starts at (0, 0): the target's whole area in its own coordinates.
	explicit DrawingTarget(BRect bounds);
	virtual ~DrawingTarget();

	DrawingTarget(const DrawingTarget&) = delete;
	DrawingTarget& operator=(const DrawingTarget&) = delete;

	// The pixels; null when there are none (an invalid bitmap).
	virtual render::Surface* Pixels() = 0;
	// The window for a window's views, null for a bitmap's.
	virtual BWindow* Window() const { return nullptr; }
	// Marks `region` (target coordinates) for redrawing; a bitmap has no update cycle.
	virtual void Invalidate(const BRegion& region) {}
	// Pixels inside `area` (target coordinates) changed; a window shows them at its next flush.
	virtual void DidDraw(const clipping_rect& area) {}
	// Pixels of `area` moved by dx, dy to `destination` (target pixels): what of `area` waited to
	// be redrawn now waits there, moved the same way.
	virtual void MovePending(const BRect& area, const BRect& destination, int32 dx, int32 dy) {}
	// Makes what was drawn so far reach the screen.
	virtual void Flush() {}
	// `view` is about to leave the target: forget any reference to it.
	virtual void WillDetach(BView* view) {}
	// True when the calling thread may draw: it holds the target's lock.
	virtual bool IsLockedByCaller() const = 0;

	BView* TopView() const { return fTopView.get(); }
	BRect Bounds() const { return fBounds; }
	// The region being redrawn, during an update; null otherwise.
	const BRegion* UpdateRegion() const { return fUpdating ? &fUpdateRegion : nullptr; }

	// Numbers the state of the views' geometry (frames, hierarchy, hiding, origins): views keep
	// their offsets and clips while it stays the same. Numbers come from one counter for every
	// target, so a view moved to another target never finds its old number there.
	uint64 GeometryEpoch() const { return fGeometryEpoch; }
	void GeometryChanged();
	// Numbers the update running now; meaningless outside one.
	uint64 UpdateEpoch() const { return fUpdateEpoch; }

	// The deepest, topmost shown view under `where` (target coordinates); null when only the top
	// view is there.
	BView* ViewAt(BPoint where) const;

	// Redraws `region`: every shown view that meets it, parent before child, gets its view
	// colour, its view bitmap, then Draw and DrawAfterChildren (when it has B_WILL_DRAW).
	void Update(const BRegion& region);

	// True while DeleteViews runs: nothing needs redrawing any more.
	bool IsDeletingViews() const { return fDeletingViews; }

protected:
	// The top view takes the new size; its children follow their resizing modes.
	void SetBounds(BRect bounds);
	// Makes `origin` the top view's coordinates of the first pixel, so that the frames of the
	// views below it count from there; (0, 0) unless set.
	void SetTopViewOrigin(BPoint origin);
	// Deletes the whole tree, children before parents. Subclasses call it in their destructor,
	// while the hooks of the views may still reach the target.
	void DeleteViews();

private:
	void _UpdateView(BView* view, const BRegion& region);
	// Appends to `_indices`, in order, the children of `view` whose frames may meet `area`
	// (target pixels).
	void _ChildrenMeeting(BView* view, const render::IntRect& area, std::vector<int32>& _indices);

	BRect fBounds;
	std::unique_ptr<BView> fTopView;
	BRegion fUpdateRegion;
	uint64 fGeometryEpoch;
	uint64 fUpdateEpoch;
	bool fUpdating;
	bool fDeletingViews;
};

} // namespace saffron

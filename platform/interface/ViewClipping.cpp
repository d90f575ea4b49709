// Views: where a view lies in its target and the pixels it may draw on, kept between calls.
#include "View.h"

#include <vector>

#include "DrawingTarget.h"
#include "ViewPrivate.h"
#include "render/ClipList.h"

using saffron::render::ClipList;
using saffron::render::IntRect;

// Keeps a view's offset in the target, its clip area and its visible pixels, and rebuilds them
// when the target's geometry epoch moves. _TargetOffset adds up the parents' offsets and, as it
// does, cuts the area to the parent's or, at the top, to the target's bounds. _Clip relies on that
// call before reading the area, then takes out shown children, applies the constraint and, while
// there is an update region, cuts to it.
BPoint BView::_TargetOffset() const
{
	if (fTarget == nullptr) {
		BPoint offset;
		for (const BView* view = this; view != nullptr; view = view->fParent)
			offset += view->_ParentOffset();
		return offset;
	}
	Clip& clip = *fClip;
	const uint64 epoch = fTarget->GeometryEpoch();
	if (clip.offsetEpoch != epoch) {
		const BRect bounds = Bounds();
		if (fParent != nullptr) {
			// The recursive call also brings the parent's area up to date, which the next line
			// reads.
			clip.offset = fParent->_TargetOffset() + _ParentOffset();
			clip.area = bounds.OffsetByCopy(clip.offset) & fParent->fClip->area;
		} else {
			clip.offset = _ParentOffset();
			clip.area = bounds.OffsetByCopy(clip.offset) & fTarget->Bounds();
		}
		clip.offsetEpoch = epoch;
	}
	return clip.offset;
}

const ClipList& BView::_Clip() const
{
	Clip& clip = *fClip;
	if (fTarget == nullptr) {
		clip.visible.MakeEmpty();
		return clip.visible;
	}
	const uint64 epoch = fTarget->GeometryEpoch();
	const bool drawsOnChildren = (fFlags & B_DRAW_ON_CHILDREN) != 0;
	if (clip.visibleEpoch != epoch || clip.drawsOnChildren != drawsOnChildren) {
		clip.visible.MakeEmpty();
		const BPoint offset = _TargetOffset();
		if (_IsShownInTarget() && fTarget->Pixels() != nullptr && clip.area.IsValid()) {
			clip.visible.Set(IntRect::FromRect(clip.area));
			if (!drawsOnChildren && !fChildren.empty()) {
				// All the children at once: one union of their frames, then one difference.
				std::vector<IntRect> frames;
				frames.reserve(fChildren.size());
				for (const BView* child : fChildren) {
					if (!child->fHidden)
						frames.push_back(IntRect::FromRect(child->fFrame.OffsetByCopy(offset)));
				}
				if (!frames.empty())
					clip.visible.Exclude(ClipList(frames.data(), frames.size()));
			}
			if (fState->constraint.has_value()) {
				ClipList constraint = saffron::ClipOf(*fState->constraint);
				constraint.OffsetBy(saffron::render::RoundToPixel(offset.x),
					saffron::render::RoundToPixel(offset.y));
				clip.visible.IntersectWith(constraint);
			}
		}
		clip.visibleEpoch = epoch;
		clip.drawsOnChildren = drawsOnChildren;
		// The cut to the update region was made from the old visible area, so it must be redone.
		clip.updateEpoch = 0;
	}
	const BRegion* update = fTarget->UpdateRegion();
	if (update == nullptr)
		return clip.visible;
	if (clip.updateEpoch != fTarget->UpdateEpoch()) {
		clip.updating = clip.visible;
		clip.updating.IntersectWith(saffron::ClipOf(*update));
		clip.updateEpoch = fTarget->UpdateEpoch();
	}
	return clip.updating;
}

void BView::_GeometryChanged()
{
	if (fTarget != nullptr)
		fTarget->GeometryChanged();
}

void BView::ConstrainClippingRegion(BRegion* region)
{
	if (region == nullptr)
		fState->constraint.reset();
	else
		fState->constraint = *region;
	// Marks the visible pixels for rebuilding; the offset does not depend on the constraint and
	// stays.
	fClip->visibleEpoch = 0;
}

void BView::GetClippingRegion(BRegion* region) const
{
	if (region == nullptr)
		return;
	ClipList& clip = saffron::ClipOf(*region);
	// A copy, since _Clip returns the kept list, which the shift to view coordinates below must
	// not move. With an offset of 10, target pixels 10 to 19 become 0 to 9.
	clip = _Clip();
	const BPoint offset = _TargetOffset();
	clip.OffsetBy(
		-saffron::render::RoundToPixel(offset.x), -saffron::render::RoundToPixel(offset.y));
}

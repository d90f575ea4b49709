// Views: recording drawing calls into pictures and drawing pictures.
#include "View.h"

#include <Picture.h>

#include "PicturePrivate.h"
#include "ViewPrivate.h"

bool BView::_Record(std::function<void(BView*, BPoint)> op)
{
	if (fPictures.empty())
		return false;
	fPictures.back()->fData->ops.push_back(std::move(op));
	return true;
}

void BView::BeginPicture(BPicture* picture)
{
	if (picture == nullptr)
		return;
	picture->fData->ops.clear();
	AppendToPicture(picture);
}

void BView::AppendToPicture(BPicture* picture)
{
	if (picture != nullptr)
		fPictures.push_back(picture);
}

BPicture* BView::EndPicture()
{
	if (fPictures.empty())
		return nullptr;
	BPicture* picture = fPictures.back();
	fPictures.pop_back();
	// A picture recorded inside another is drawn there as well.
	if (!fPictures.empty()) {
		auto copy = std::make_shared<const BPicture>(*picture);
		_Record([copy](BView* view, BPoint offset) { view->DrawPicture(copy.get(), offset); });
	}
	return picture;
}

void BView::DrawPicture(const BPicture* picture)
{
	DrawPicture(picture, fState->pen);
}

void BView::DrawPicture(const BPicture* picture, BPoint where)
{
	if (picture == nullptr)
		return;
	if (!fPictures.empty()) {
		auto copy = std::make_shared<const BPicture>(*picture);
		_Record([copy, where](
					BView* view, BPoint offset) { view->DrawPicture(copy.get(), where + offset); });
		return;
	}
	// The picture's state changes last only while it is drawn.
	const State saved = *fState;
	fState->pen = where;
	for (const saffron::PictureOp& op : picture->fData->ops)
		op(this, where);
	*fState = saved;
}

void BView::DrawPictureAsync(const BPicture* picture)
{
	DrawPicture(picture);
}

void BView::DrawPictureAsync(const BPicture* picture, BPoint where)
{
	DrawPicture(picture, where);
}

// Views: recording drawing calls into pictures and drawing pictures.
#include "View.h"

#include <Picture.h>

#include "PictureCodingPrivate.h"
#include "PicturePrivate.h"
#include "ViewPrivate.h"

saffron::PictureData* BView::_Recording() const
{
	return fPictures.empty() ? nullptr : fPictures.back()->fData.get();
}

void BView::BeginPicture(BPicture* picture)
{
	if (picture == nullptr)
		return;
	*picture->fData = saffron::PictureData();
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
	saffron::Record(_Recording(), saffron::PictureOp::kDrawPicture, *picture, B_ORIGIN);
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
	if (saffron::Record(_Recording(), saffron::PictureOp::kDrawPicture, *picture, where))
		return;
	// The picture's state changes last only while it is drawn.
	const State saved = *fState;
	fState->pen = where;
	// What a picture holds was checked when it was recorded or unflattened.
	saffron::PlayPicture(*picture->fData, this, where);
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

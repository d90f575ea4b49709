// BitmapView: ownership of the bitmap, its preferred size and its drawing.
#include "Bitmap.h"

BitmapView::BitmapView(
	BBitmap* bitmap, BRect frame, const char* name, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fBitmap(bitmap)
{
}

BitmapView::~BitmapView() = default;

void BitmapView::AttachedToWindow()
{
	// Taken once: a later change of the parent's colour does not reach this view.
	if (BView* parent = Parent())
		SetViewColor(parent->ViewColor());
}

void BitmapView::Draw(BRect updateRect)
{
	if (fBitmap == nullptr)
		return;
	SetDrawingMode(B_OP_OVER);
	// The bitmap's coordinates are the view's: the same rectangle on both sides, unscaled.
	DrawBitmap(fBitmap.get(), updateRect, updateRect);
}

void BitmapView::GetPreferredSize(float* width, float* height)
{
	const BRect bounds = fBitmap != nullptr ? fBitmap->Bounds() : BRect(0, 0, 0, 0);
	if (width != nullptr)
		*width = bounds.Width();
	if (height != nullptr)
		*height = bounds.Height();
}

void BitmapView::ResizeToPreferred()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BitmapView::SetBitmap(BBitmap* bitmap)
{
	if (bitmap != fBitmap.get())
		fBitmap.reset(bitmap);
}

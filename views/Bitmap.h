// BitmapView: a view that shows one bitmap on its own coordinates and can size itself to it.
#pragma once

#include <memory>

#include <Bitmap.h>
#include <View.h>

// Shows its bitmap with the bitmap's origin on the view's origin, drawn over the background
// (B_OP_OVER), so the background shows where the bitmap holds the transparent colour. A view
// with a parent takes the parent's view colour when it is attached.
class _EXPORT BitmapView : public BView {
public:
	// The view takes ownership of `bitmap`, which may be null. Nothing is drawn or resized.
	BitmapView(BBitmap* bitmap, BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// Deletes the bitmap.
	~BitmapView() override;

	void AttachedToWindow() override;
	// Draws the part of the bitmap under `updateRect`, at the same place.
	void Draw(BRect updateRect) override;
	// The bitmap's width and height as a frame measures them (right minus left, bottom minus
	// top); 0 by 0 without a bitmap.
	void GetPreferredSize(float* width, float* height) override;
	// Resizes the view to what GetPreferredSize (a subclass's included) answers.
	void ResizeToPreferred() override;

	// The view keeps ownership.
	BBitmap* Bitmap() const { return fBitmap.get(); }
	// Deletes the held bitmap and takes ownership of `bitmap` (null allowed); setting the bitmap
	// already held keeps it. Neither draws nor resizes: invalidate or ResizeToPreferred to show.
	void SetBitmap(BBitmap* bitmap);

private:
	std::unique_ptr<BBitmap> fBitmap;
};

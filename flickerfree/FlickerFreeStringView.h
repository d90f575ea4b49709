// OffscreenBitmap and FlickerFreeStringView: a string view composed offscreen and shown in one
// copy.
#pragma once

#include <memory>

#include <Bitmap.h>
#include <GraphicsDefs.h>
#include <Rect.h>
#include <StringView.h>
#include <View.h>

// Equal when red, green, blue and alpha are all equal: colours that differ only in alpha differ.
_EXPORT bool operator==(const rgb_color& a, const rgb_color& b);
_EXPORT bool operator!=(const rgb_color& a, const rgb_color& b);

// One 8-bit colour-mapped bitmap with one view attached, to compose an image away from the screen
// and copy it onto a view in one operation. The bitmap is kept while the requested bounds stay the
// same. Used by one thread at a time; the bitmap's own lock guards its view.
class _EXPORT OffscreenBitmap {
public:
	// Empty: the first BeginUsing makes the bitmap.
	OffscreenBitmap();
	explicit OffscreenBitmap(BRect bounds);
	~OffscreenBitmap();

	// The holder owns its bitmap: a copy would delete it a second time.
	OffscreenBitmap(const OffscreenBitmap&) = delete;
	OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

	// Replaces any bitmap by a new one of exactly `bounds`, its view clipped to its bounds. When
	// the new bitmap cannot be locked the holder is left empty (Bitmap() null). Should making the
	// bitmap or its view throw, the exception passes on and the holder is empty, nothing locked.
	void NewBitmap(BRect bounds);
	// Makes sure a bitmap of exactly `bounds` exists, locks it and returns its view, in which the
	// caller then draws. Null when no bitmap can be made or locked; otherwise the caller ends
	// with DoneUsing().
	BView* BeginUsing(BRect bounds);
	// Unlocks the bitmap that BeginUsing locked.
	void DoneUsing();

	// The view attached to the bitmap, owned by the bitmap; null when the holder is empty.
	BView* View() const;
	// The bitmap, owned by the holder; null when the holder is empty.
	BBitmap* Bitmap() const { return fBitmap.get(); }

private:
	std::unique_ptr<BBitmap> fBitmap;
};

// A string view that never lets the kit paint its background: each Draw composes the background
// (the parent's view colour, the stored low colour when there is no parent, or the part of a
// background bitmap under the view) and the text in an offscreen bitmap, and copies the result
// onto the view at once. From attachment on, the view's own view and low colours read
// B_TRANSPARENT_32_BIT; the colours given to the setters are kept apart.
class _EXPORT FlickerFreeStringView : public BStringView {
public:
	// `background` stays the caller's: it must outlive the view, which never deletes it. It is
	// addressed in the parent's coordinates, so the view shows the part of it that lies under
	// the view's frame.
	FlickerFreeStringView(BRect frame, const char* name, const char* text, BBitmap* background,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	FlickerFreeStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	~FlickerFreeStringView() override;

	// Makes the stored and the kit's colours transparent, through the view's own setters.
	void AttachedToWindow() override;
	// Redraws the whole view; `updateRect` is not used.
	void Draw(BRect updateRect) override;
	// Store the colour, invalidating the view only when it changes, and leave the kit's colour
	// transparent. With a parent, the next Draw takes the parent's view colour instead.
	void SetViewColor(rgb_color color) override;
	void SetLowColor(rgb_color color) override;
	using BStringView::SetLowColor;
	using BStringView::SetViewColor;

private:
	// The pen's starting point for the text within `bounds`, by the alignment.
	BPoint _TextOrigin(BRect bounds, const BFont& font) const;

	std::unique_ptr<OffscreenBitmap> fOffscreen;
	rgb_color fViewColor;
	rgb_color fLowColor;
	BBitmap* fBackground;
};

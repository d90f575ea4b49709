// OffscreenBitmap, FlickerFreeStringView and the two rgb_color comparisons.
#include "FlickerFreeStringView.h"

#include <Font.h>
#include <Point.h>
#include <Region.h>

namespace {

// Space between the text and the left or right edge.
constexpr float kTextInset = 2;

// Gives the bitmap's lock back when the scope ends, also by an exception.
class BitmapUnlocker {
public:
	explicit BitmapUnlocker(BBitmap& bitmap) :
		fBitmap(bitmap)
	{
	}
	~BitmapUnlocker() { fBitmap.Unlock(); }
	BitmapUnlocker(const BitmapUnlocker&) = delete;
	BitmapUnlocker& operator=(const BitmapUnlocker&) = delete;

private:
	BBitmap& fBitmap;
};

} // namespace

bool operator==(const rgb_color& a, const rgb_color& b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

bool operator!=(const rgb_color& a, const rgb_color& b)
{
	return !(a == b);
}

OffscreenBitmap::OffscreenBitmap() = default;

OffscreenBitmap::OffscreenBitmap(BRect bounds)
{
	NewBitmap(bounds);
}

OffscreenBitmap::~OffscreenBitmap() = default;

void OffscreenBitmap::NewBitmap(BRect bounds)
{
	fBitmap.reset();
	auto bitmap = std::make_unique<BBitmap>(bounds, B_CMAP8, true, false);
	if (!bitmap->IsValid() || !bitmap->Lock())
		return;
	{
		// Declared after the bitmap, so an exception unlocks it before deleting it.
		BitmapUnlocker unlocker(*bitmap);
		auto view = std::make_unique<BView>(bitmap->Bounds(), "", 0, 0);
		try {
			bitmap->AddChild(view.get());
		} catch (...) {
			// A view that got in belongs to the bitmap, which deletes it.
			if (bitmap->ChildAt(0) == view.get())
				view.release();
			throw;
		}
		BView* attached = view.release();
		BRegion clipping;
		clipping.Set(attached->Bounds());
		attached->ConstrainClippingRegion(&clipping);
	}
	fBitmap = std::move(bitmap);
}

BView* OffscreenBitmap::BeginUsing(BRect bounds)
{
	if (fBitmap == nullptr || fBitmap->Bounds() != bounds)
		NewBitmap(bounds);
	if (fBitmap == nullptr || !fBitmap->Lock())
		return nullptr;
	return View();
}

void OffscreenBitmap::DoneUsing()
{
	if (fBitmap != nullptr)
		fBitmap->Unlock();
}

BView* OffscreenBitmap::View() const
{
	return fBitmap != nullptr ? fBitmap->ChildAt(0) : nullptr;
}

FlickerFreeStringView::FlickerFreeStringView(BRect frame, const char* name, const char* text,
	BBitmap* background, uint32 resizingMode, uint32 flags) :
	BStringView(frame, name, text, resizingMode, flags),
	fViewColor(B_TRANSPARENT_32_BIT),
	fLowColor(B_TRANSPARENT_32_BIT),
	fBackground(background)
{
}

FlickerFreeStringView::FlickerFreeStringView(
	BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags) :
	FlickerFreeStringView(frame, name, text, nullptr, resizingMode, flags)
{
}

FlickerFreeStringView::~FlickerFreeStringView() = default;

void FlickerFreeStringView::AttachedToWindow()
{
	BStringView::AttachedToWindow();
	if (BView* parent = Parent()) {
		fViewColor = parent->ViewColor();
		fLowColor = parent->ViewColor();
	}
	SetViewColor(B_TRANSPARENT_32_BIT);
	SetLowColor(B_TRANSPARENT_32_BIT);
}

void FlickerFreeStringView::SetViewColor(rgb_color color)
{
	if (color != fViewColor) {
		fViewColor = color;
		Invalidate();
	}
	BView::SetViewColor(B_TRANSPARENT_32_BIT);
}

void FlickerFreeStringView::SetLowColor(rgb_color color)
{
	if (color != fLowColor) {
		fLowColor = color;
		Invalidate();
	}
	BView::SetLowColor(B_TRANSPARENT_32_BIT);
}

void FlickerFreeStringView::Draw(BRect)
{
	const BRect bounds = Bounds();
	if (fOffscreen == nullptr)
		fOffscreen = std::make_unique<OffscreenBitmap>(bounds);
	if (fOffscreen->Bitmap() == nullptr || fOffscreen->Bitmap()->Bounds() != bounds)
		fOffscreen->NewBitmap(bounds);
	// Without a bitmap there is nothing to compose in; the next Draw tries again.
	BBitmap* bitmap = fOffscreen->Bitmap();
	if (bitmap == nullptr || !bitmap->Lock())
		return;
	BitmapUnlocker unlocker(*bitmap);
	BView* offscreen = fOffscreen->View();

	// With a parent the background follows the parent's view colour, whatever the setters kept.
	if (BView* parent = Parent()) {
		fViewColor = parent->ViewColor();
		fLowColor = parent->ViewColor();
	}
	offscreen->SetViewColor(fViewColor);
	offscreen->SetHighColor(HighColor());
	offscreen->SetLowColor(fLowColor);
	BFont font;
	GetFont(&font);
	offscreen->SetFont(&font, B_FONT_ALL);
	offscreen->Sync();

	if (fBackground != nullptr)
		offscreen->DrawBitmap(fBackground, Frame(), bounds);
	else
		offscreen->FillRect(bounds, B_SOLID_LOW);
	if (const char* text = Text()) {
		offscreen->MovePenTo(_TextOrigin(bounds, font));
		offscreen->DrawString(text);
	}
	offscreen->Sync();

	// The one copy onto the screen, at the pen, which this view never moves.
	SetDrawingMode(B_OP_COPY);
	DrawBitmap(bitmap);
}

BPoint FlickerFreeStringView::_TextOrigin(BRect bounds, const BFont& font) const
{
	const char* text = Text();
	float x = bounds.left;
	switch (Alignment()) {
	case B_ALIGN_LEFT: {
		// The edge is a fraction of the font size and is subtracted as such.
		edge_info edge = {0, 0};
		font.GetEdges(text, 1, &edge);
		x = bounds.left + kTextInset - edge.left;
		break;
	}
	case B_ALIGN_RIGHT:
		x = bounds.right - StringWidth(text) - kTextInset;
		break;
	case B_ALIGN_CENTER:
		x = (bounds.right - bounds.left) * 0.5f - StringWidth(text) * 0.5f;
		break;
	default:
		// The layout-only alignments leave the text where it is.
		break;
	}
	font_height height;
	GetFontHeight(&height);
	return BPoint(x, bounds.bottom - (height.descent + 1));
}

// Bitmaps: pixels in a surface and, for bitmaps that accept views, a drawing target.
#include "Bitmap.h"

#include <Autolock.h>

#include <algorithm>
#include <cstring>

#include <Locker.h>
#include <View.h>

#include "DrawingTarget.h"
#include "render/Surface.h"

namespace saffron {

// The views of a bitmap draw straight into its pixels; the bitmap's own lock guards them.
class BitmapTarget : public DrawingTarget {
public:
	// Views attached to the bitmap have frames in the bitmap's coordinates, whose first pixel
	// is `origin`, the left-top corner of its bounds.
	BitmapTarget(render::Surface& surface, BLocker& locker, BPoint origin) :
		DrawingTarget(BRect(0, 0, surface.Width() - 1, surface.Height() - 1)),
		fSurface(surface),
		fLocker(locker)
	{
		SetTopViewOrigin(origin);
	}

	~BitmapTarget() override { DeleteViews(); }

	render::Surface* Pixels() override { return fSurface.IsValid() ? &fSurface : nullptr; }
	bool IsLockedByCaller() const override { return fLocker.IsLocked(); }

private:
	render::Surface& fSurface;
	BLocker& fLocker;
};

} // namespace saffron

namespace {

// The pixel size of `bounds`, rounded as drawing rounds; 0 when the bounds are empty.
void PixelSize(BRect bounds, int32* width, int32* height)
{
	const saffron::render::IntRect pixels = saffron::render::IntRect::FromRect(bounds);
	*width = pixels.PixelWidth();
	*height = pixels.PixelHeight();
}

} // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool needsContiguous)
{
	_Init(bounds, space,
		(acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0) |
			(needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0),
		B_ANY_BYTES_PER_ROW);
}

BBitmap::BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow)
{
	_Init(bounds, space, flags, bytesPerRow);
	if ((flags & B_BITMAP_CLEAR_TO_WHITE) != 0 && fSurface->IsValid()) {
		const rgb_color white = {255, 255, 255, 255};
		for (int32 y = 0; y < fSurface->Height(); y++) {
			for (int32 x = 0; x < fSurface->Width(); x++)
				fSurface->SetColor(x, y, white);
		}
	}
}

BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
{
	const bool valid = source != nullptr && source->IsValid();
	_Init(valid ? source->fBounds : BRect(), valid ? source->ColorSpace() : B_NO_COLOR_SPACE,
		(acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0) |
			(needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0),
		valid ? source->BytesPerRow() : B_ANY_BYTES_PER_ROW);
	if (valid && IsValid())
		memcpy(fSurface->Bits(), source->fSurface->Bits(), fSurface->BitsLength());
}

BBitmap::~BBitmap()
{
	if (fTarget != nullptr) {
		// The views' detach hooks and destructors run with the bitmap's lock held.
		fLocker->Lock();
		fTarget.reset();
		fLocker->Unlock();
	}
}

void BBitmap::_Init(BRect bounds, color_space space, uint32 flags, int32 bytesPerRow)
{
	fBounds = bounds;
	fFlags = flags;
	int32 width = 0;
	int32 height = 0;
	if (bounds.IsValid())
		PixelSize(bounds, &width, &height);
	if (width > 0 && height > 0 && saffron::render::Surface::IsSupported(space))
		fSurface = std::make_unique<saffron::render::Surface>(width, height, space, bytesPerRow);
	else
		fSurface = std::make_unique<saffron::render::Surface>();
	if ((flags & B_BITMAP_ACCEPTS_VIEWS) != 0 && fSurface->IsValid()) {
		fLocker = std::make_unique<BLocker>("bitmap");
		fTarget = std::make_unique<saffron::BitmapTarget>(*fSurface, *fLocker, bounds.LeftTop());
	}
}

status_t BBitmap::InitCheck() const
{
	return fSurface->IsValid() ? B_OK : B_BAD_VALUE;
}

bool BBitmap::IsValid() const
{
	return fSurface->IsValid();
}

BRect BBitmap::Bounds() const
{
	return fBounds;
}

void* BBitmap::Bits() const
{
	return fSurface->IsValid() ? fSurface->Bits() : nullptr;
}

int32 BBitmap::BitsLength() const
{
	return static_cast<int32>(fSurface->BitsLength());
}

int32 BBitmap::BytesPerRow() const
{
	return fSurface->BytesPerRow();
}

color_space BBitmap::ColorSpace() const
{
	return fSurface->IsValid() ? fSurface->ColorSpace() : B_NO_COLOR_SPACE;
}

uint32 BBitmap::Flags() const
{
	return fFlags;
}

void BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space space)
{
	if (data == nullptr || length <= 0 || offset < 0 || !IsValid())
		return;
	if (space == ColorSpace()) {
		if (offset >= BitsLength())
			return;
		memcpy(fSurface->Bits() + offset, data, std::min(length, BitsLength() - offset));
		return;
	}
	// Other spaces are read as rows of this bitmap's width, padded as the kit pads them, and
	// converted pixel by pixel from the pixel at `offset`.
	const int32 sourceBytes = saffron::render::Surface::BytesPerPixel(space);
	if (sourceBytes == 0)
		return;
	const int32 width = fSurface->Width();
	const int32 sourceRow = saffron::render::Surface::BytesPerRowFor(space, width);
	const int32 rows = length / sourceRow + (length % sourceRow != 0 ? 1 : 0);
	saffron::render::Surface source(const_cast<void*>(data), width, rows, sourceRow, space);
	if (!source.IsValid())
		return;
	const int32 ownBytes = saffron::render::Surface::BytesPerPixel(ColorSpace());
	const int32 first = (offset / BytesPerRow()) * width + (offset % BytesPerRow()) / ownBytes;
	for (int32 index = 0;; index++) {
		const int32 sx = index % width;
		const int32 sy = index / width;
		if (sy * sourceRow + (sx + 1) * sourceBytes > length)
			break;
		const int32 target = first + index;
		if (target >= width * fSurface->Height())
			break;
		fSurface->SetColor(target % width, target / width, source.ColorAt(sx, sy));
	}
}

status_t BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == nullptr || !bitmap->IsValid() || !IsValid())
		return B_BAD_VALUE;
	const saffron::render::Surface& source = *bitmap->fSurface;
	if (source.Width() != fSurface->Width() || source.Height() != fSurface->Height())
		return B_BAD_VALUE;
	if (source.ColorSpace() == ColorSpace()) {
		// Row by row: the two may lay out their rows with different lengths.
		const size_t rowBytes = size_t(source.Width()) * source.BytesPerPixel(ColorSpace());
		for (int32 y = 0; y < source.Height(); y++)
			memcpy(fSurface->Row(y), source.Row(y), rowBytes);
		return B_OK;
	}
	for (int32 y = 0; y < source.Height(); y++) {
		for (int32 x = 0; x < source.Width(); x++)
			fSurface->SetColor(x, y, source.ColorAt(x, y));
	}
	return B_OK;
}

void BBitmap::AddChild(BView* view)
{
	if (fTarget == nullptr || view == nullptr)
		return;
	// Attaching takes the bitmap's lock itself, so callers may attach before they lock.
	BAutolock lock(fLocker.get());
	fTarget->TopView()->AddChild(view);
}

bool BBitmap::RemoveChild(BView* view)
{
	if (fTarget == nullptr || view == nullptr)
		return false;
	BAutolock lock(fLocker.get());
	return fTarget->TopView()->RemoveChild(view);
}

int32 BBitmap::CountChildren() const
{
	return fTarget != nullptr ? fTarget->TopView()->CountChildren() : 0;
}

BView* BBitmap::ChildAt(int32 index) const
{
	return fTarget != nullptr ? fTarget->TopView()->ChildAt(index) : nullptr;
}

BView* BBitmap::FindView(const char* name) const
{
	return fTarget != nullptr ? fTarget->TopView()->FindView(name) : nullptr;
}

BView* BBitmap::FindView(BPoint point) const
{
	return fTarget != nullptr ? fTarget->ViewAt(point) : nullptr;
}

bool BBitmap::Lock()
{
	return fLocker != nullptr && fLocker->Lock();
}

void BBitmap::Unlock()
{
	if (fLocker != nullptr)
		fLocker->Unlock();
}

bool BBitmap::IsLocked() const
{
	return fLocker != nullptr && fLocker->IsLocked();
}

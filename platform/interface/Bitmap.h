// Pixels in memory in one colour space; with views accepted, a target views can draw into.
#pragma once

#include <memory>

#include <Archivable.h>
#include <GraphicsDefs.h>
#include <Rect.h>

class BLocker;
class BView;

namespace saffron {
class BitmapTarget;
namespace render {
class Surface;
} // namespace render
} // namespace saffron

enum {
	B_BITMAP_CLEAR_TO_WHITE = 0x00000001,
	B_BITMAP_ACCEPTS_VIEWS = 0x00000002,
	B_BITMAP_IS_AREA = 0x00000004,
	B_BITMAP_IS_LOCKED = 0x00000008,
	B_BITMAP_IS_CONTIGUOUS = 0x00000010,
	B_BITMAP_IS_OFFSCREEN = 0x00000020,
	B_BITMAP_NO_SERVER_LINK = 0x00000040,
};

// Asks BBitmap for its own row length.
enum { B_ANY_BYTES_PER_ROW = -1 };

class _EXPORT BBitmap : public BArchivable {
public:
	// `bounds` usually starts at (0, 0); (0, 0, 99, 49) is 100 x 50 pixels. A colour space the
	// kit does not know, or empty bounds, give an invalid bitmap (IsValid() false).
	BBitmap(
		BRect bounds, color_space space, bool acceptsViews = false, bool needsContiguous = false);
	// Rows of `bytesPerRow` bytes, or the kit's own padded length for B_ANY_BYTES_PER_ROW. A
	// length shorter than a row needs, or not a multiple of four, gives an invalid bitmap.
	BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow = B_ANY_BYTES_PER_ROW);
	BBitmap(const BBitmap* source, bool acceptsViews = false, bool needsContiguous = false);
	// Deletes the attached views.
	~BBitmap() override;

	// Archiving (BitmapArchive.cpp): "_frame" (the bounds), "_cspace", "_bmflags",
	// "_rowbytes", "_data" (the pixels, taken back only when their size and row length are the
	// bitmap's) and, deep, the views it holds in "_views".
	explicit BBitmap(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	BBitmap(const BBitmap&) = delete;
	BBitmap& operator=(const BBitmap&) = delete;

	status_t InitCheck() const;
	bool IsValid() const;

	BRect Bounds() const;
	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;
	color_space ColorSpace() const;
	uint32 Flags() const;

	// Copies `length` bytes of pixels in `space` from `data`, starting `offset` bytes into the
	// bitmap, converting when the spaces differ.
	void SetBits(const void* data, int32 length, int32 offset, color_space space);
	status_t ImportBits(const BBitmap* bitmap);

	// Views attached to a bitmap draw into its pixels; the bitmap's own lock guards them.
	void AddChild(BView* view);
	bool RemoveChild(BView* view);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* FindView(BPoint point) const;
	// False on failure, and always for a bitmap that accepts no views.
	bool Lock();
	void Unlock();
	bool IsLocked() const;

	// The private section is the implementer's.

private:
	friend class BView;

	// The pixels; an invalid surface for an invalid bitmap.
	const saffron::render::Surface& _Surface() const { return *fSurface; }
	void _Init(BRect bounds, color_space space, uint32 flags, int32 bytesPerRow);

	BRect fBounds;
	uint32 fFlags;
	std::unique_ptr<saffron::render::Surface> fSurface;
	// Only for a bitmap that accepts views.
	std::unique_ptr<BLocker> fLocker;
	std::unique_ptr<saffron::BitmapTarget> fTarget;
};

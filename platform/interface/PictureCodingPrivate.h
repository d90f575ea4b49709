// The arguments of a picture's recorded calls as bytes: written while recording, read back,
// checked against the bytes there are, when the picture is drawn or unflattened.
#pragma once

#include <bit>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <Font.h>
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>

#include "PicturePrivate.h"

class BGradient;
class BRegion;
class BShape;

namespace saffron {

static_assert(std::endian::native == std::endian::little, "pictures are kept little-endian");

// Arguments that are not one value.
struct PointList {
	const BPoint* points;
	int32 count;
};

// A Bezier curve's four points, read into `points`.
struct BezierPoints {
	std::vector<BPoint>& points;
};

struct TextRun {
	const char* text;
	size_t length;
};

// Appends one call with its arguments to a picture.
class PictureWriter {
public:
	PictureWriter(PictureData& picture, PictureOp op);
	// Puts in the length of the arguments written.
	~PictureWriter();

	PictureWriter(const PictureWriter&) = delete;
	PictureWriter& operator=(const PictureWriter&) = delete;

	void Write(float value);
	void Write(int32 value);
	void Write(uint32 value);
	void Write(bool value);
	void Write(BPoint point);
	void Write(BRect rect);
	void Write(rgb_color color);
	void Write(const pattern& p);
	void Write(const escapement_delta& delta);
	void Write(const BFont& font);
	void Write(PointList points);
	void Write(TextRun text);
	void Write(const BGradient& gradient);
	void Write(const BShape& shape);
	void Write(const BRegion& region);
	// Kept beside the calls (a copy), written as its index.
	void Write(const BBitmap* bitmap);
	void Write(const BPicture& picture);

	template <typename Enum>
	requires std::is_enum_v<Enum>
	void Write(Enum value) { Write(static_cast<int32>(value)); }

private:
	void _Append(const void* bytes, size_t length);

	PictureData& fPicture;
	size_t fStart;
};

// Records a call in `picture` when there is one (the view is recording); says whether it did.
template <typename... Args> bool Record(PictureData* picture, PictureOp op, const Args&... args)
{
	if (picture == nullptr)
		return false;
	PictureWriter writer(*picture, op);
	(writer.Write(args), ...);
	return true;
}

// Reads the arguments of one call. Every read fails (false) once the bytes run out or a value is
// out of its range; coordinates come back moved by the offset the reader was given.
class PictureReader {
public:
	PictureReader(const uint8* data, size_t length, BPoint offset);

	bool Read(float& value);
	bool Read(int32& value);
	bool Read(uint32& value);
	bool Read(uint16& value);
	bool Read(bool& value);
	bool Read(BPoint& point);
	bool Read(BRect& rect);
	// A rectangle not in view coordinates (a bitmap's source rectangle), not moved.
	bool ReadUnmoved(BRect& rect);
	bool Read(rgb_color& color);
	bool Read(pattern& p);
	bool Read(escapement_delta& delta);
	bool Read(BFont& font);
	bool Read(std::vector<BPoint>& points);
	bool Read(BezierPoints bezier);
	bool Read(std::string& text);
	bool Read(std::unique_ptr<BGradient>& gradient);
	bool Read(BShape& shape);
	// Moved by the offset rounded to whole pixels.
	bool Read(BRegion& region);
	bool Read(drawing_mode& mode);
	bool Read(source_alpha& alpha);
	bool Read(alpha_function& function);
	bool Read(cap_mode& mode);
	bool Read(join_mode& mode);

	// Reads every value in turn and asks that no byte is left over.
	template <typename... Values> bool ReadAll(Values&&... values)
	{
		return (Read(values) && ...) && AtEnd();
	}

	bool AtEnd() const { return fCursor == fEnd; }
	size_t Remaining() const { return size_t(fEnd - fCursor); }
	// The next `length` bytes, skipped; null when there are fewer.
	const uint8* Take(size_t length);

private:
	bool _Raw(void* value, size_t length);
	bool _Enum(int32& value, int32 last);

	const uint8* fCursor;
	const uint8* fEnd;
	BPoint fOffset;
};

} // namespace saffron

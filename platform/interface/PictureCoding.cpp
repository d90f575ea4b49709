// Picture calls' arguments: how each kind of value is written and read back.
#include "PictureCodingPrivate.h"

#include <algorithm>
#include <cstring>

#include <Bitmap.h>
#include <Gradient.h>
#include <GradientLinear.h>
#include <GradientRadial.h>
#include <Picture.h>
#include <Region.h>
#include <Shape.h>

#include "render/IntRect.h"

namespace saffron {

namespace {

// How a shape's operations are kept.
enum class ShapePart : uint8 { kMoveTo, kLineTo, kBezierTo, kArcTo, kClose };

// Writes a shape's operations as it walks them.
class ShapeWriter : public BShapeIterator {
public:
	// Keeps only a reference, so the PictureWriter has to outlive the walk.
	explicit ShapeWriter(PictureWriter& writer) :
		fWriter(writer)
	{
	}

	status_t IterateMoveTo(BPoint* point) override
	{
		_Part(ShapePart::kMoveTo);
		fWriter.Write(*point);
		return B_OK;
	}

	// A run of lines is one operation however many points it has: the kind, then a point list that
	// carries its own count.
	status_t IterateLineTo(int32 lineCount, BPoint* linePoints) override
	{
		_Part(ShapePart::kLineTo);
		fWriter.Write(PointList{linePoints, lineCount});
		return B_OK;
	}

	// Each curve brings three points, so two curves are written as one list of 6. The reader
	// accepts the list only if its length is a multiple of 3.
	status_t IterateBezierTo(int32 bezierCount, BPoint* bezierPoints) override
	{
		_Part(ShapePart::kBezierTo);
		fWriter.Write(PointList{bezierPoints, 3 * bezierCount});
		return B_OK;
	}

	status_t IterateClose() override
	{
		_Part(ShapePart::kClose);
		return B_OK;
	}

	// An arc needs no count. Three floats, two one-byte flags and the end point make 22 bytes
	// after the kind, in the order PictureReader takes them back.
	status_t IterateArcTo(float& rx, float& ry, float& angle, bool largeArc, bool counterClockwise,
		BPoint& point) override
	{
		_Part(ShapePart::kArcTo);
		fWriter.Write(rx);
		fWriter.Write(ry);
		fWriter.Write(angle);
		fWriter.Write(largeArc);
		fWriter.Write(counterClockwise);
		fWriter.Write(point);
		return B_OK;
	}

	// The number of operations written.
	uint32 Count() const { return fCount; }

private:
	// Each operation starts here, which keeps the count equal to the number of kinds written. The
	// kind takes four bytes, and the reader uses that as the least an operation can occupy when it
	// bounds the count.
	void _Part(ShapePart part)
	{
		fWriter.Write(static_cast<int32>(part));
		fCount++;
	}

	PictureWriter& fWriter;
	uint32 fCount = 0;
};

// A gradient's geometry is kept for the kinds the kit places; the others keep their stops only.
int32 KeptType(const BGradient& gradient)
{
	// The result decides both which fields are written and which class Write casts to. A type let
	// through here needs a branch in PictureWriter::Write and another in PictureReader::Read, or
	// the stops would be read from the wrong place.
	const BGradient::Type type = gradient.GetType();
	return type == BGradient::TYPE_LINEAR || type == BGradient::TYPE_RADIAL
		? int32(type)
		: int32(BGradient::TYPE_NONE);
}

} // namespace

// #pragma mark - writing

PictureWriter::PictureWriter(PictureData& picture, PictureOp op) :
	fPicture(picture),
	fStart(picture.ops.size())
{
	// A call opens with a two-byte code and a four-byte length, which stays zero until the
	// destructor knows it. fStart is the offset of the code.
	const uint16 code = static_cast<uint16>(op);
	const uint32 length = 0;
	_Append(&code, sizeof(code));
	_Append(&length, sizeof(length));
}

PictureWriter::~PictureWriter()
{
	// Everything appended since the six-byte header counts as this call's arguments, so two
	// writers must not be open on one picture at the same time. A rectangle recorded at offset 40
	// ends at 62: 62 - 40 - 2 - 4 gives 16, which is copied in at 42. The place is kept as an
	// offset because growing the vector can move its bytes.
	const uint32 length = uint32(fPicture.ops.size() - fStart - sizeof(uint16) - sizeof(uint32));
	std::memcpy(fPicture.ops.data() + fStart + sizeof(uint16), &length, sizeof(length));
}

void PictureWriter::_Append(const void* bytes, size_t length)
{
	const uint8* start = static_cast<const uint8*>(bytes);
	fPicture.ops.insert(fPicture.ops.end(), start, start + length);
}

void PictureWriter::Write(float value)
{
	_Append(&value, sizeof(value));
}

void PictureWriter::Write(int32 value)
{
	_Append(&value, sizeof(value));
}

void PictureWriter::Write(uint32 value)
{
	_Append(&value, sizeof(value));
}

void PictureWriter::Write(bool value)
{
	// One byte, 0 or 1; the reader refuses other values.
	const uint8 byte = value ? 1 : 0;
	_Append(&byte, 1);
}

void PictureWriter::Write(BPoint point)
{
	Write(point.x);
	Write(point.y);
}

void PictureWriter::Write(BRect rect)
{
	Write(rect.left);
	Write(rect.top);
	Write(rect.right);
	Write(rect.bottom);
}

void PictureWriter::Write(rgb_color color)
{
	// Taken component by component, so the bytes are red, green, blue, alpha whatever the layout
	// of rgb_color.
	const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
	_Append(bytes, sizeof(bytes));
}

void PictureWriter::Write(const pattern& p)
{
	_Append(p.data, sizeof(p.data));
}

void PictureWriter::Write(const escapement_delta& delta)
{
	Write(delta.nonspace);
	Write(delta.space);
}

void PictureWriter::Write(const BFont& font)
{
	// The font is kept by its names, which can be looked up again on another system.
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	Write(TextRun{family, std::strlen(family)});
	Write(TextRun{style, std::strlen(style)});
	Write(font.Size());
	Write(font.Shear());
	Write(font.Rotation());
	// Spacing and face are widened to uint32, a size Write has an overload for. The reader checks
	// their ranges before narrowing them again.
	Write(uint32(font.Spacing()));
	Write(uint32(font.Face()));
	Write(font.Flags());
}

void PictureWriter::Write(PointList points)
{
	// Four bytes of count and eight for each point: three points take 28 bytes.
	Write(uint32(points.count));
	for (int32 i = 0; i < points.count; i++)
		Write(points.points[i]);
}

void PictureWriter::Write(TextRun text)
{
	// The length is in bytes and no terminator follows, so a zero byte inside the text does not
	// cut it short.
	Write(uint32(text.length));
	_Append(text.text, text.length);
}

void PictureWriter::Write(const BGradient& gradient)
{
	// A conic gradient, for one, is written as TYPE_NONE and its stops, and comes back as a plain
	// BGradient.
	const int32 type = KeptType(gradient);
	Write(type);
	if (type == BGradient::TYPE_LINEAR) {
		const BGradientLinear& linear = static_cast<const BGradientLinear&>(gradient);
		Write(linear.Start());
		Write(linear.End());
	} else if (type == BGradient::TYPE_RADIAL) {
		const BGradientRadial& radial = static_cast<const BGradientRadial&>(gradient);
		Write(radial.Center());
		Write(radial.Radius());
	}
	const int32 count = gradient.CountColorStops();
	Write(uint32(count));
	for (int32 i = 0; i < count; i++) {
		// ColorStopAtFast does not check its index, so the loop has to stay below CountColorStops.
		const BGradient::ColorStop* stop = gradient.ColorStopAtFast(i);
		Write(stop->color);
		Write(stop->offset);
	}
}

void PictureWriter::Write(const BShape& shape)
{
	// The count goes first: written once the walk has counted the operations.
	const size_t countAt = fPicture.ops.size();
	Write(uint32(0));
	// Iterate takes a pointer to a shape that is not const, hence the copy.
	BShape copy(shape);
	ShapeWriter walker(*this);
	walker.Iterate(&copy);
	const uint32 count = walker.Count();
	// The walk grows the vector, so the place of the count is an offset too. A move, a run of two
	// lines and a close give a count of 3 in 44 bytes: 4 for the count, then 12, 24 and 4.
	std::memcpy(fPicture.ops.data() + countAt, &count, sizeof(count));
}

void PictureWriter::Write(const BRegion& region)
{
	// The edges are integers, 16 bytes a rectangle, so nothing is rounded on the way.
	const int32 count = region.CountRects();
	Write(uint32(count));
	for (int32 i = 0; i < count; i++) {
		const clipping_rect rect = region.RectAtInt(i);
		Write(rect.left);
		Write(rect.top);
		Write(rect.right);
		Write(rect.bottom);
	}
}

void PictureWriter::Write(const BBitmap* bitmap)
{
	// The index is the list's size before the bitmap joins it, so the first bitmap gets 0; adding
	// it before writing would make each index one too high. A bitmap drawn twice is kept twice,
	// under two indices.
	Write(uint32(fPicture.bitmaps.size()));
	fPicture.bitmaps.push_back(std::make_shared<const BBitmap>(bitmap));
}

void PictureWriter::Write(const BPicture& picture)
{
	// Pictures are numbered in a list of their own, apart from the bitmaps.
	Write(uint32(fPicture.pictures.size()));
	fPicture.pictures.push_back(std::make_shared<const BPicture>(picture));
}

// #pragma mark - reading

PictureReader::PictureReader(const uint8* data, size_t length, BPoint offset) :
	fCursor(data),
	fEnd(data + length),
	fOffset(offset)
{
}

// The result points into the reader's input, which the reader does not own, and is good only as
// long as those bytes are.
const uint8* PictureReader::Take(size_t length)
{
	// Lengths are compared, not pointers, so no pointer beyond the end is formed for a huge
	// length. A refused request leaves the cursor where it was.
	if (Remaining() < length)
		return nullptr;
	const uint8* start = fCursor;
	fCursor += length;
	return start;
}

bool PictureReader::_Raw(void* value, size_t length)
{
	const uint8* bytes = Take(length);
	if (bytes == nullptr)
		return false;
	// Copied rather than cast, because values follow one another without padding and may be
	// unaligned. When the bytes run out, the value keeps what it held.
	std::memcpy(value, bytes, length);
	return true;
}

bool PictureReader::Read(float& value)
{
	return _Raw(&value, sizeof(value));
}

bool PictureReader::Read(int32& value)
{
	return _Raw(&value, sizeof(value));
}

bool PictureReader::Read(uint32& value)
{
	return _Raw(&value, sizeof(value));
}

bool PictureReader::Read(uint16& value)
{
	return _Raw(&value, sizeof(value));
}

bool PictureReader::Read(bool& value)
{
	// Read through a byte, since a bool made from bytes other than 0 or 1 would be undefined
	// behaviour.
	uint8 byte = 0;
	if (!_Raw(&byte, 1) || byte > 1)
		return false;
	value = byte == 1;
	return true;
}

bool PictureReader::Read(BPoint& point)
{
	if (!Read(point.x) || !Read(point.y))
		return false;
	// Point lists, shapes and gradient ends are read through here, so each point is moved exactly
	// once. With an offset of (10, 5) a stored (2, 3) comes back as (12, 8).
	point += fOffset;
	return true;
}

bool PictureReader::ReadUnmoved(BRect& rect)
{
	return Read(rect.left) && Read(rect.top) && Read(rect.right) && Read(rect.bottom);
}

bool PictureReader::Read(BRect& rect)
{
	if (!ReadUnmoved(rect))
		return false;
	rect.OffsetBy(fOffset);
	return true;
}

bool PictureReader::Read(rgb_color& color)
{
	uint8 bytes[4];
	if (!_Raw(bytes, sizeof(bytes)))
		return false;
	color = {bytes[0], bytes[1], bytes[2], bytes[3]};
	return true;
}

bool PictureReader::Read(pattern& p)
{
	return _Raw(p.data, sizeof(p.data));
}

bool PictureReader::Read(escapement_delta& delta)
{
	return Read(delta.nonspace) && Read(delta.space);
}

bool PictureReader::Read(BFont& font)
{
	// Everything is gathered in locals first, so a failed read leaves the caller's font as it was.
	std::string family;
	std::string style;
	float size = 0;
	float shear = 0;
	float rotation = 0;
	uint32 spacing = 0;
	uint32 face = 0;
	uint32 flags = 0;
	if (!Read(family) || !Read(style) || family.size() > B_FONT_FAMILY_LENGTH ||
		style.size() > B_FONT_STYLE_LENGTH || !Read(size) || !Read(shear) || !Read(rotation) ||
		!Read(spacing) || !Read(face) || !Read(flags) || spacing > 0xff || face > 0xffff)
		return false;
	// A family this system does not have leaves the font's own.
	font.SetFamilyAndStyle(family.c_str(), style.c_str());
	font.SetSize(size);
	font.SetShear(shear);
	font.SetRotation(rotation);
	font.SetSpacing(uint8(spacing));
	font.SetFace(uint16(face));
	font.SetFlags(flags);
	return true;
}

bool PictureReader::Read(std::vector<BPoint>& points)
{
	uint32 count = 0;
	// Dividing the bytes left avoids the overflow that multiplying the count could bring. With 20
	// bytes left two points fit and a count of 3 fails here, before resize allocates for a count
	// the data cannot hold.
	if (!Read(count) || count > Remaining() / (2 * sizeof(float)))
		return false;
	points.resize(count);
	for (BPoint& point : points) {
		if (!Read(point))
			return false;
	}
	return true;
}

bool PictureReader::Read(BezierPoints bezier)
{
	// The player passes these points on as a bare pointer without a count, so exactly four have to
	// be there.
	return Read(bezier.points) && bezier.points.size() == 4;
}

bool PictureReader::Read(std::string& text)
{
	uint32 length = 0;
	if (!Read(length))
		return false;
	// Take compares the length with the bytes left before the string allocates anything.
	const uint8* bytes = Take(length);
	if (bytes == nullptr)
		return false;
	text.assign(reinterpret_cast<const char*>(bytes), length);
	return true;
}

// Success leaves a gradient in the pointer whatever its type, and the player dereferences it on
// that ground. A failure later on may leave one that has only some of its stops.
bool PictureReader::Read(std::unique_ptr<BGradient>& gradient)
{
	int32 type = 0;
	if (!Read(type))
		return false;
	if (type == BGradient::TYPE_LINEAR) {
		BPoint start;
		BPoint end;
		if (!Read(start) || !Read(end))
			return false;
		gradient = std::make_unique<BGradientLinear>(start, end);
	} else if (type == BGradient::TYPE_RADIAL) {
		BPoint center;
		float radius = 0;
		// The radius is a length and not a place, so it goes through the float overload and is not
		// moved.
		if (!Read(center) || !Read(radius))
			return false;
		gradient = std::make_unique<BGradientRadial>(center, radius);
	} else if (type == BGradient::TYPE_NONE) {
		gradient = std::make_unique<BGradient>();
	} else {
		return false;
	}
	uint32 count = 0;
	constexpr size_t kStopLength = 4 + sizeof(float);
	// A stop takes 8 bytes, four of colour and four of offset, so 30 bytes left allow at most 3
	// stops.
	if (!Read(count) || count > Remaining() / kStopLength)
		return false;
	for (uint32 i = 0; i < count; i++) {
		rgb_color color;
		float offset = 0;
		if (!Read(color) || !Read(offset))
			return false;
		gradient->AddColor(color, offset);
	}
	return true;
}

bool PictureReader::Read(BShape& shape)
{
	uint32 count = 0;
	// Each operation takes at least its kind.
	if (!Read(count) || count > Remaining() / sizeof(int32))
		return false;
	// From here on a failure leaves the shape partly rebuilt, so callers should use it only after
	// true.
	shape.Clear();
	for (uint32 i = 0; i < count; i++) {
		int32 part = 0;
		if (!Read(part))
			return false;
		switch (static_cast<ShapePart>(part)) {
		case ShapePart::kMoveTo: {
			BPoint point;
			if (!Read(point))
				return false;
			shape.MoveTo(point);
			break;
		}
		case ShapePart::kLineTo: {
			std::vector<BPoint> points;
			if (!Read(points))
				return false;
			for (const BPoint& point : points)
				shape.LineTo(point);
			break;
		}
		case ShapePart::kBezierTo: {
			std::vector<BPoint> points;
			if (!Read(points) || points.size() % 3 != 0)
				return false;
			for (size_t j = 0; j < points.size(); j += 3)
				shape.BezierTo(points[j], points[j + 1], points[j + 2]);
			break;
		}
		case ShapePart::kArcTo: {
			float rx = 0;
			float ry = 0;
			float angle = 0;
			bool largeArc = false;
			bool counterClockwise = false;
			BPoint point;
			// Radii and angle stay as recorded; only the end point is moved.
			if (!Read(rx) || !Read(ry) || !Read(angle) || !Read(largeArc) ||
				!Read(counterClockwise) || !Read(point))
				return false;
			shape.ArcTo(rx, ry, angle, largeArc, counterClockwise, point);
			break;
		}
		case ShapePart::kClose:
			shape.Close();
			break;
		default:
			return false;
		}
	}
	return true;
}

bool PictureReader::Read(BRegion& region)
{
	uint32 count = 0;
	constexpr size_t kRectLength = 4 * sizeof(int32);
	if (!Read(count) || count > Remaining() / kRectLength)
		return false;
	region.MakeEmpty();
	for (uint32 i = 0; i < count; i++) {
		clipping_rect rect;
		// Edges are read as plain integers and not as a BRect, so the offset is not applied here
		// but once, to the finished region.
		if (!Read(rect.left) || !Read(rect.top) || !Read(rect.right) || !Read(rect.bottom))
			return false;
		// Within the coordinates drawing keeps, so that moving the region cannot overflow.
		for (int32* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom})
			*edge = std::clamp(*edge, -render::kMaxCoordinate, render::kMaxCoordinate);
		region.Include(rect);
	}
	// The whole region moves by whole pixels in one step, so its rectangles keep their sizes and
	// neighbours still touch.
	region.OffsetBy(render::RoundToPixel(fOffset.x), render::RoundToPixel(fOffset.y));
	return true;
}

bool PictureReader::_Enum(int32& value, int32 last)
{
	// The range is checked while the value is still a number, before the callers cast it. With
	// B_OP_ALPHA as the last, which is 10, both 11 and -1 fail.
	return Read(value) && value >= 0 && value <= last;
}

bool PictureReader::Read(drawing_mode& mode)
{
	int32 value = 0;
	if (!_Enum(value, B_OP_ALPHA))
		return false;
	mode = static_cast<drawing_mode>(value);
	return true;
}

bool PictureReader::Read(source_alpha& alpha)
{
	int32 value = 0;
	if (!_Enum(value, B_CONSTANT_ALPHA))
		return false;
	alpha = static_cast<source_alpha>(value);
	return true;
}

bool PictureReader::Read(alpha_function& function)
{
	int32 value = 0;
	if (!_Enum(value, B_ALPHA_COMPOSITE))
		return false;
	function = static_cast<alpha_function>(value);
	return true;
}

bool PictureReader::Read(cap_mode& mode)
{
	int32 value = 0;
	if (!_Enum(value, B_SQUARE_JOIN))
		return false;
	mode = static_cast<cap_mode>(value);
	return true;
}

bool PictureReader::Read(join_mode& mode)
{
	int32 value = 0;
	if (!_Enum(value, B_SQUARE_JOIN))
		return false;
	mode = static_cast<join_mode>(value);
	return true;
}

} // namespace saffron

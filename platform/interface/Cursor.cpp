// BCursor: cursors from the system's shapes, the 68-byte form and bitmaps.
#include "Cursor.h"

#include <Bitmap.h>

#include "display/PointerShape.h"

namespace {

// Gives each cursor a constant shape, which copies of the cursor share. A shape is either a system
// id or, with systemId 0, rows of 32-bit ARGB pixels. Unusable input falls back to the system
// default, so fShape is never null and comparison can dereference it untested.
std::shared_ptr<const saffron::display::PointerShape> SystemShape(int32 id)
{
	auto shape = std::make_shared<saffron::display::PointerShape>();
	shape->systemId = id;
	return shape;
}

// The 68-byte form: 16, 1, hot spot row and column, colour rows, mask rows, two bytes a row.
std::shared_ptr<const saffron::display::PointerShape> ShapeOfData(const void* data)
{
	const uint8* bytes = static_cast<const uint8*>(data);
	// No length is passed, so a caller whose first two bytes match must supply all 68: the last
	// mask byte read is 36 + 31 = 67.
	if (bytes == nullptr || bytes[0] != 16 || bytes[1] != 1)
		return SystemShape(B_CURSOR_ID_SYSTEM_DEFAULT);
	auto shape = std::make_shared<saffron::display::PointerShape>();
	shape->systemId = 0;
	shape->width = 16;
	shape->height = 16;
	// Masking keeps the hot spot inside the picture: 17 becomes 1.
	shape->hotY = bytes[2] & 15;
	shape->hotX = bytes[3] & 15;
	shape->argb.resize(256);
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++) {
			// The leftmost pixel is the highest bit. For x = 10, y = 3, byte is 7 and bit is 0x20,
			// so colour comes from bytes[11] and mask from bytes[43].
			const int32 byte = 2 * y + x / 8;
			const uint8 bit = uint8(0x80 >> (x % 8));
			const bool black = (bytes[4 + byte] & bit) != 0;
			const bool shown = (bytes[36 + byte] & bit) != 0;
			// A clear mask bit makes the pixel transparent whatever its colour bit says.
			shape->argb[size_t(y * 16 + x)] = !shown ? 0 : black ? 0xff000000 : 0xffffffff;
		}
	}
	return shape;
}

std::shared_ptr<const saffron::display::PointerShape> ShapeOfBitmap(
	const BBitmap* bitmap, BPoint hotspot)
{
	if (bitmap == nullptr || bitmap->InitCheck() != B_OK ||
		(bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32))
		return SystemShape(B_CURSOR_ID_SYSTEM_DEFAULT);
	auto shape = std::make_shared<saffron::display::PointerShape>();
	shape->systemId = 0;
	// Bounds include the last column: 0 to 31 is 32 pixels.
	shape->width = bitmap->Bounds().IntegerWidth() + 1;
	shape->height = bitmap->Bounds().IntegerHeight() + 1;
	shape->hotX = int32(hotspot.x);
	shape->hotY = int32(hotspot.y);
	shape->argb.resize(size_t(shape->width) * size_t(shape->height));
	const bool alpha = bitmap->ColorSpace() == B_RGBA32;
	for (int32 y = 0; y < shape->height; y++) {
		// Rows are stepped by BytesPerRow(), since they may be padded beyond the width.
		const uint32* row = reinterpret_cast<const uint32*>(
			static_cast<const uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow());
		// The top byte of B_RGB32 is not alpha, so it is forced to opaque.
		for (int32 x = 0; x < shape->width; x++)
			shape->argb[size_t(y * shape->width + x)] = alpha ? row[x] : row[x] | 0xff000000;
	}
	return shape;
}

const BCursor sSystemDefault(B_CURSOR_ID_SYSTEM_DEFAULT);
const BCursor sIBeam(B_CURSOR_ID_I_BEAM);

} // namespace

const BCursor* B_CURSOR_SYSTEM_DEFAULT = &sSystemDefault;
const BCursor* B_CURSOR_I_BEAM = &sIBeam;

BCursor::BCursor(const void* cursorData) :
	fShape(ShapeOfData(cursorData))
{
}

// An id outside the enumeration's range, such as 0, becomes the system default.
BCursor::BCursor(BCursorID id) :
	fShape(SystemShape(id >= B_CURSOR_ID_SYSTEM_DEFAULT && id <= B_CURSOR_ID_ZOOM_OUT
			? id
			: B_CURSOR_ID_SYSTEM_DEFAULT))
{
}

BCursor::BCursor(const BBitmap* bitmap, const BPoint& hotspot) :
	fShape(ShapeOfBitmap(bitmap, hotspot))
{
}

BCursor::BCursor(const BCursor& other) = default;

BCursor::~BCursor() = default;

BCursor& BCursor::operator=(const BCursor& other) = default;

// Compares the shapes themselves, not the pointers, so cursors made separately can be equal.
bool BCursor::operator==(const BCursor& other) const
{
	return *fShape == *other.fShape;
}

bool BCursor::operator!=(const BCursor& other) const
{
	return !(*this == other);
}

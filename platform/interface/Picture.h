// A recorded sequence of drawing calls that a view draws again with DrawPicture.
#pragma once

#include <memory>

#include <Archivable.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BDataIO;
class BMessage;
class BView;

namespace saffron {
struct PictureAccess;
struct PictureData;
} // namespace saffron

// Made empty; filled by a view between BeginPicture and EndPicture with the drawing calls and
// state changes made there (arguments copied, bitmaps included), in the coordinates of the view
// that recorded them. Clipping changes are not recorded. A copy holds the same calls.
//
// Flattened, a picture is, little-endian: int32 version (2), int32 0, int32 the number of
// pictures it draws and each of them flattened, int32 the number of bitmaps it draws and each as
// BRect bounds (four floats), int32 colour space, int32 bytes per row and the rows, then int32
// the length of its calls and the calls. An archive holds the flattened picture as "_data"
// (B_RAW_TYPE) beside "class" ("BPicture").
class _EXPORT BPicture : public BArchivable {
public:
	BPicture();
	BPicture(const BPicture& original);
	// The picture `archive` holds, as Archive made it; an empty picture when it holds none.
	explicit BPicture(BMessage* archive);
	~BPicture() override;
	static BArchivable* Instantiate(BMessage* archive);

	BPicture& operator=(const BPicture& other);

	// B_BAD_VALUE without a message; the message's error when a field cannot be added.
	status_t Archive(BMessage* archive, bool deep = true) const override;

	// Writes the flattened picture with one write; the stream's error when it fails.
	status_t Flatten(BDataIO* stream);
	// Reads a flattened picture. Bytes that are not one (cut short, a count or length past what
	// follows, a call that does not check out, pictures nested deeper than 64) give B_BAD_DATA,
	// a stream error its own code, and leave the picture as it was; nothing larger than the
	// bytes read is allocated.
	status_t Unflatten(BDataIO* stream);

private:
	friend class BView;
	friend struct saffron::PictureAccess;

	std::unique_ptr<saffron::PictureData> fData;
};

// A recorded sequence of drawing calls that a view draws again with DrawPicture.
#pragma once

#include <memory>

#include <InterfaceDefs.h>
#include <Rect.h>

class BView;

namespace saffron {
struct PictureData;
} // namespace saffron

// Made empty; filled by a view between BeginPicture and EndPicture with the drawing calls and
// state changes made there (arguments copied, bitmaps included), in the coordinates of the view
// that recorded them. Clipping changes are not recorded. A copy holds the same calls.
class _EXPORT BPicture {
public:
	BPicture();
	BPicture(const BPicture& original);
	virtual ~BPicture();

	BPicture& operator=(const BPicture& other);

private:
	friend class BView;

	std::unique_ptr<saffron::PictureData> fData;
};

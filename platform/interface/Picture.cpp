// BPicture: a list of recorded calls, copied with the picture.
#include "Picture.h"

#include "PicturePrivate.h"

BPicture::BPicture() :
	fData(std::make_unique<saffron::PictureData>())
{
}

// The copy gets its own data, so changing one picture leaves the other alone.
BPicture::BPicture(const BPicture& original) :
	BArchivable(),
	fData(std::make_unique<saffron::PictureData>(*original.fData))
{
}

BPicture::~BPicture() = default;

saffron::PictureData& saffron::PictureAccess::Data(const BPicture& picture)
{
	return *picture.fData;
}

BPicture& BPicture::operator=(const BPicture& other)
{
	// Assigns into the existing data object, so references from PictureAccess::Data stay valid.
	if (this != &other)
		*fData = *other.fData;
	return *this;
}

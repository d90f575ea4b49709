// Byte streams: the exact-size helpers, positioned streams and the two memory streams.
#include "DataIO.h"

#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>

// Builds every transfer on a few virtual calls. The exact-size helpers loop over Read and Write; a
// positioned stream implements those two through ReadAt or WriteAt at the current position and
// then seeks past what moved. The memory streams supply the positioned calls and share the two
// small helpers for seek targets and range clipping. ReadAt and WriteAt in them leave the position
// alone.
BDataIO::~BDataIO() = default;

status_t BDataIO::ReadExactly(void* buffer, size_t size, size_t* _bytesRead)
{
	uint8* bytes = static_cast<uint8*>(buffer);
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		const ssize_t got = Read(bytes + done, size - done);
		// Zero has to end the loop too, or a finished stream would be asked forever. With size 10
		// and reads of 4, 4 and 0, the count is 8 and the status B_IO_ERROR.
		if (got <= 0) {
			status = got < 0 ? static_cast<status_t>(got) : B_IO_ERROR;
			break;
		}
		done += static_cast<size_t>(got);
	}
	if (_bytesRead != nullptr)
		*_bytesRead = done;
	return status;
}

status_t BDataIO::WriteExactly(const void* buffer, size_t size, size_t* _bytesWritten)
{
	const uint8* bytes = static_cast<const uint8*>(buffer);
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		const ssize_t put = Write(bytes + done, size - done);
		if (put <= 0) {
			status = put < 0 ? static_cast<status_t>(put) : B_IO_ERROR;
			break;
		}
		done += static_cast<size_t>(put);
	}
	if (_bytesWritten != nullptr)
		*_bytesWritten = done;
	return status;
}

BPositionIO::~BPositionIO() = default;

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
	const off_t position = Position();
	if (position < 0)
		return static_cast<ssize_t>(position);
	const ssize_t got = ReadAt(position, buffer, size);
	// The position moves by what was really read, so an error or the end of the stream leaves it
	// in place.
	if (got > 0)
		Seek(position + got, SEEK_SET);
	return got;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
	const off_t position = Position();
	if (position < 0)
		return static_cast<ssize_t>(position);
	const ssize_t put = WriteAt(position, buffer, size);
	// A short write moves the position only by its own count: 4 bytes written at 6 into an 8-byte
	// memory buffer store 2 and leave the position at 8.
	if (put > 0)
		Seek(position + put, SEEK_SET);
	return put;
}

status_t BPositionIO::SetSize(off_t)
{
	return B_UNSUPPORTED;
}

status_t BPositionIO::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	// Seeking is not const in the interface, but the position is put back.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	const off_t position = self->Position();
	if (position < 0)
		return static_cast<status_t>(position);
	const off_t end = self->Seek(0, SEEK_END);
	if (end < 0)
		return static_cast<status_t>(end);
	self->Seek(position, SEEK_SET);
	*size = end;
	return B_OK;
}

namespace {

// The position `offset` from `seekMode`'s origin, or B_BAD_VALUE when it would lie before the
// start or the mode is unknown.
off_t SeekTarget(off_t offset, uint32 seekMode, off_t position, off_t length)
{
	off_t origin;
	switch (seekMode) {
	case SEEK_SET:
		origin = 0;
		break;
	case SEEK_CUR:
		origin = position;
		break;
	case SEEK_END:
		origin = length;
		break;
	default:
		return B_BAD_VALUE;
	}
	// The upper bound is tested by subtraction because the sum itself could overflow. From
	// position 10, an offset of -11 is refused and -10 gives 0. A target past the end is allowed.
	if ((offset < 0 && origin + offset < 0) || (offset > 0 && origin > INT64_MAX - offset))
		return B_BAD_VALUE;
	return origin + offset;
}

// How many of `size` bytes at `position` lie inside `length`.
size_t BytesInside(off_t position, size_t size, size_t length)
{
	// Ruling out positions at or past the end first keeps the subtraction below from wrapping. For
	// length 10, position 8 and size 5, the result is 2.
	if (position < 0 || static_cast<uint64>(position) >= length)
		return 0;
	const size_t available = length - static_cast<size_t>(position);
	return size < available ? size : available;
}

} // namespace

BMallocIO::BMallocIO() :
	fPosition(0)
{
}

BMallocIO::~BMallocIO() = default;

// Reading at or past the end is not an error but returns 0, which callers take as the end of the
// stream.
ssize_t BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (position < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	const size_t count = BytesInside(position, size, fData.size());
	if (count > 0)
		memcpy(buffer, fData.data() + position, count);
	return static_cast<ssize_t>(count);
}

// Growth may move the storage, so a pointer taken from Buffer() earlier must not be used after a
// write that extends the data.
ssize_t BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (position < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	if (size == 0)
		return 0;
	const uint64 end = static_cast<uint64>(position) + size;
	if (end > fData.max_size() || end > static_cast<uint64>(SSIZE_MAX))
		return B_NO_MEMORY;
	// Allocation failures become a status here, and the old contents remain as they were.
	try {
		// A gap between the old end and `position` reads as zeros.
		if (end > fData.size())
			fData.resize(static_cast<size_t>(end), 0);
	} catch (const std::exception&) {
		return B_NO_MEMORY;
	}
	memcpy(fData.data() + position, buffer, size);
	return static_cast<ssize_t>(size);
}

// Seeking past the end changes only the position; the data grows when something is written there.
off_t BMallocIO::Seek(off_t position, uint32 seekMode)
{
	const off_t target =
		SeekTarget(position, seekMode, fPosition, static_cast<off_t>(fData.size()));
	if (target >= 0)
		fPosition = target;
	return target;
}

off_t BMallocIO::Position() const
{
	return fPosition;
}

// The position is not pulled back when the data shrinks: reads there return 0, and a write there
// grows the data again.
status_t BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	try {
		fData.resize(static_cast<size_t>(size), 0);
	} catch (const std::exception&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

// The buffer size is copied from fLength, which works because fLength is declared before it. Null
// data gets length 0, so no copy ever touches the null pointer.
BMemoryIO::BMemoryIO(void* data, size_t length) :
	fReadOnly(false),
	fData(static_cast<uint8*>(data)),
	fLength(data != nullptr ? length : 0),
	fBufferSize(fLength),
	fPosition(0)
{
}

// The const is cast away only to share one field; fReadOnly makes WriteAt and SetSize refuse
// before they change anything.
BMemoryIO::BMemoryIO(const void* data, size_t length) :
	fReadOnly(true),
	fData(const_cast<uint8*>(static_cast<const uint8*>(data))),
	fLength(data != nullptr ? length : 0),
	fBufferSize(fLength),
	fPosition(0)
{
}

BMemoryIO::~BMemoryIO() = default;

ssize_t BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (position < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	const size_t count = BytesInside(position, size, fLength);
	if (count > 0)
		memcpy(buffer, fData + position, count);
	return static_cast<ssize_t>(count);
}

ssize_t BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (position < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	// Writes stop at the end of the caller's buffer; the length grows up to it.
	const size_t count = BytesInside(position, size, fBufferSize);
	if (count == 0)
		return 0;
	memcpy(fData + position, buffer, count);
	const size_t end = static_cast<size_t>(position) + count;
	if (end > fLength)
		fLength = end;
	return static_cast<ssize_t>(count);
}

off_t BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	// SEEK_END counts from the current length, not from the buffer's full size, so it follows an
	// earlier SetSize.
	const off_t target = SeekTarget(position, seekMode, fPosition, static_cast<off_t>(fLength));
	if (target >= 0)
		fPosition = target;
	return target;
}

off_t BMemoryIO::Position() const
{
	return fPosition;
}

status_t BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (size < 0 || static_cast<uint64>(size) > fBufferSize)
		return B_BAD_VALUE;
	// Only the length changes. Growing back shows whatever bytes the buffer still holds, unlike
	// BMallocIO, which fills with zeros.
	fLength = static_cast<size_t>(size);
	return B_OK;
}

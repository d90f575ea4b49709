// Byte streams: BDataIO reads and writes, BPositionIO adds a position and a size.
#pragma once

#include <cstdio>
#include <vector>

#include <SupportDefs.h>

class _EXPORT BDataIO {
public:
	BDataIO() = default;
	virtual ~BDataIO();

	// Bytes read or written, or a negative error code.
	virtual ssize_t Read(void* buffer, size_t size) = 0;
	virtual ssize_t Write(const void* buffer, size_t size) = 0;

	// Reads or writes exactly `size` bytes, looping over short transfers, or fails: B_IO_ERROR
	// when the stream ends or takes nothing more, else the stream's own error. The optional
	// count tells how many bytes moved either way.
	status_t ReadExactly(void* buffer, size_t size, size_t* _bytesRead = nullptr);
	status_t WriteExactly(const void* buffer, size_t size, size_t* _bytesWritten = nullptr);
};

class _EXPORT BPositionIO : public BDataIO {
public:
	BPositionIO() = default;
	~BPositionIO() override;

	// Read and Write work at the position and move it.
	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;

	// The new position, or a negative error code. `seekMode` is SEEK_SET, SEEK_CUR or SEEK_END.
	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;

	// B_UNSUPPORTED unless the stream can change its size.
	virtual status_t SetSize(off_t size);
	// By default seeks to the end and back.
	virtual status_t GetSize(off_t* size) const;
};

// A stream over memory that grows as it is written.
class _EXPORT BMallocIO : public BPositionIO {
public:
	BMallocIO();
	~BMallocIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t SetSize(off_t size) override;

	const void* Buffer() const { return fData.data(); }
	size_t BufferLength() const { return fData.size(); }

private:
	std::vector<uint8> fData;
	off_t fPosition;
};

// A stream over a caller's fixed buffer; a const buffer is read-only. Writes stop at the
// buffer's end; SetSize may shrink the stream and grow it back up to the buffer.
class _EXPORT BMemoryIO : public BPositionIO {
public:
	BMemoryIO(void* data, size_t length);
	BMemoryIO(const void* data, size_t length);
	~BMemoryIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t SetSize(off_t size) override;

private:
	bool fReadOnly;
	uint8* fData;
	size_t fLength;
	size_t fBufferSize;
	off_t fPosition;
};

// The memory streams and the exact-size helpers of BDataIO.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <DataIO.h>

// WriteAt() leaves the position alone: writing at 5 after three bytes makes the length 6, with
// zeros at 3 and 4, while the position stays at 3.
TEST(MallocIOTest, GrowsAsItIsWrittenAndFillsGapsWithZeros)
{
	BMallocIO stream;
	EXPECT_EQ(stream.Write("abc", 3), 3);
	EXPECT_EQ(stream.Position(), 3);
	EXPECT_EQ(stream.WriteAt(5, "z", 1), 1);
	ASSERT_EQ(stream.BufferLength(), 6u);
	// The lengths are given because the text holds zero bytes, which would otherwise end it.
	EXPECT_EQ(
		std::string(static_cast<const char*>(stream.Buffer()), 6), std::string("abc\0\0z", 6));
	EXPECT_EQ(stream.Position(), 3);

	char buffer[8] = {};
	EXPECT_EQ(stream.Seek(1, SEEK_SET), 1);
	// From position 1, five of the six bytes remain; the next read returns 0, the end of the data.
	EXPECT_EQ(stream.Read(buffer, 8), 5);
	EXPECT_EQ(stream.Read(buffer, 8), 0);
	off_t size;
	EXPECT_EQ(stream.GetSize(&size), B_OK);
	EXPECT_EQ(size, 6);
	EXPECT_EQ(stream.Position(), 6);
	EXPECT_EQ(stream.SetSize(2), B_OK);
	EXPECT_EQ(stream.BufferLength(), 2u);
	EXPECT_EQ(stream.Seek(-3, SEEK_SET), B_BAD_VALUE);
	// Counted from the new size: 2 - 1 = 1.
	EXPECT_EQ(stream.Seek(-1, SEEK_END), 1);
	EXPECT_EQ(stream.WriteAt(-1, "x", 1), B_BAD_VALUE);
}

TEST(MemoryIOTest, WritesStopAtTheEndOfTheBuffer)
{
	char data[4] = {'a', 'b', 'c', 'd'};
	// The cast picks the writable constructor; the const one below makes a read-only stream.
	BMemoryIO stream(static_cast<void*>(data), sizeof(data));
	EXPECT_EQ(stream.WriteAt(2, "XYZ", 3), 2);
	EXPECT_EQ(std::string(data, 4), "abXY");
	EXPECT_EQ(stream.WriteAt(4, "Q", 1), 0);
	// Shrinking limits what can be read, not the buffer behind it. The size may not grow past the
	// four bytes given.
	EXPECT_EQ(stream.SetSize(1), B_OK);
	char buffer[4] = {};
	EXPECT_EQ(stream.ReadAt(0, buffer, 4), 1);
	EXPECT_EQ(stream.SetSize(5), B_BAD_VALUE);
	EXPECT_EQ(stream.Write("k", 1), 1);
	EXPECT_EQ(stream.ReadAt(0, buffer, 4), 1);
	EXPECT_EQ(buffer[0], 'k');
}

TEST(MemoryIOTest, ConstBufferIsReadOnly)
{
	const char data[] = "read me";
	BMemoryIO stream(static_cast<const void*>(data), 7);
	EXPECT_EQ(stream.Write("x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(stream.SetSize(0), B_NOT_ALLOWED);
	char buffer[8] = {};
	EXPECT_EQ(stream.Read(buffer, 4), 4);
	EXPECT_STREQ(buffer, "read");
	EXPECT_EQ(stream.Position(), 4);
}

namespace {

// Gives or takes at most two bytes per call.
class TrickleStream : public BDataIO {
public:
	ssize_t Read(void* buffer, size_t size) override
	{
		// At the end of the data the count is 0. fPosition advances only by what was copied, so it
		// never passes the size and the subtraction cannot wrap.
		const size_t count = std::min({size, size_t(2), fData.size() - fPosition});
		memcpy(buffer, fData.data() + fPosition, count);
		fPosition += count;
		return static_cast<ssize_t>(count);
	}

	ssize_t Write(const void* buffer, size_t size) override
	{
		// Tested first, so that the subtraction below cannot wrap if fCapacity is set lower than
		// what is stored.
		if (fData.size() >= fCapacity)
			return 0;
		const size_t count = std::min({size, size_t(2), fCapacity - fData.size()});
		fData.append(static_cast<const char*>(buffer), count);
		return static_cast<ssize_t>(count);
	}

	std::string fData;
	size_t fPosition = 0;
	size_t fCapacity = 100;
};

} // namespace

TEST(DataIOTest, ExactTransfersLoopOverShortOnesAndReportTheirEnd)
{
	TrickleStream stream;
	size_t moved = 0;
	// Five bytes go through as 2 + 2 + 1.
	EXPECT_EQ(stream.WriteExactly("hello", 5, &moved), B_OK);
	EXPECT_EQ(moved, 5u);
	char buffer[8] = {};
	EXPECT_EQ(stream.ReadExactly(buffer, 5, &moved), B_OK);
	EXPECT_STREQ(buffer, "hello");
	EXPECT_EQ(stream.ReadExactly(buffer, 1, &moved), B_IO_ERROR);
	EXPECT_EQ(moved, 0u);

	// Five bytes are stored and reading frees none, so two more fit. The following write returns
	// 0, which ends the loop with an error and moved at 2.
	stream.fCapacity = 7;
	EXPECT_EQ(stream.WriteExactly("world", 5, &moved), B_IO_ERROR);
	EXPECT_EQ(moved, 2u);
}

// PNG files: what is written reads back the same; bad files give errors, not crashes.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <render/PngFile.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

// Surfaces are written to temporary PNG files and read back to compare pixels, and bad arguments
// or damaged files are checked for their particular error codes. Each test builds its file paths
// here, writes before it reads, and removes its files at the end.
std::string TempPath(const char* name)
{
	return ::testing::TempDir() + "saffron-png-" + name;
}

} // namespace

TEST(PngFileTest, RgbaRoundTripsEveryByte)
{
	Surface surface(3, 2, B_RGBA32);
	// A low alpha beside small colour values would show any scaling of the colours by alpha, which
	// could not be undone exactly.
	surface.SetColor(0, 0, make_color(1, 2, 3, 4));
	surface.SetColor(2, 1, make_color(250, 128, 0, 255));
	std::string path = TempPath("rgba.png");
	ASSERT_EQ(PngFile::Write(surface, path.c_str(), PngFile::Channels::kRgba), B_OK);
	Surface read;
	ASSERT_EQ(PngFile::Read(path.c_str(), read), B_OK);
	ASSERT_TRUE(read.IsValid());
	EXPECT_EQ(read.ColorSpace(), B_RGBA32);
	ASSERT_EQ(read.Width(), 3);
	ASSERT_EQ(read.Height(), 2);
	for (int32 y = 0; y < 2; y++) {
		for (int32 x = 0; x < 3; x++)
			EXPECT_TRUE(IsColor(read.ColorAt(x, y), surface.ColorAt(x, y)));
	}
	remove(path.c_str());
}

TEST(PngFileTest, RgbWritesOpaqueColoursOfAnySpace)
{
	// The colour is an exact entry of the palette's cube, so storing it in 8 bits loses nothing
	// and the comparison can be exact.
	Surface surface = FilledSurface(2, 2, B_CMAP8, make_color(0, 51, 102));
	std::string path = TempPath("rgb.png");
	ASSERT_EQ(PngFile::Write(surface, path.c_str(), PngFile::Channels::kRgb), B_OK);
	Surface read;
	ASSERT_EQ(PngFile::Read(path.c_str(), read), B_OK);
	// The file is written without alpha, so the reader has to supply 255.
	EXPECT_TRUE(IsColor(read.ColorAt(1, 1), make_color(0, 51, 102, 255)));
	remove(path.c_str());
}

TEST(PngFileTest, BadArgumentsAndFilesGiveErrors)
{
	Surface surface(2, 2, B_RGB32);
	EXPECT_EQ(PngFile::Write(Surface(), "/tmp/never.png", PngFile::Channels::kRgb), B_BAD_VALUE);
	EXPECT_EQ(PngFile::Write(surface, nullptr, PngFile::Channels::kRgb), B_BAD_VALUE);
	EXPECT_EQ(
		PngFile::Write(surface, "/no/such/folder/x.png", PngFile::Channels::kRgb), B_IO_ERROR);

	// Starting from a valid 1 x 1 grey surface makes it possible to see at the end whether a
	// failed read replaced it.
	Surface read = FilledSurface(1, 1, B_GRAY8, kWhite);
	EXPECT_EQ(PngFile::Read("/no/such/file.png", read), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(PngFile::Read(nullptr, read), B_BAD_VALUE);

	std::string path = TempPath("bad.png");
	FILE* file = fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr);
	// The text begins with the correct 8-byte PNG signature, so checking the signature alone
	// cannot reject the file; the error has to come from what follows.
	fputs("\x89PNG\r\n\x1a\n this is not the rest of a PNG file", file);
	fclose(file);
	EXPECT_EQ(PngFile::Read(path.c_str(), read), B_BAD_DATA);

	// A valid file cut in half.
	std::string whole = TempPath("whole.png");
	ASSERT_EQ(PngFile::Write(
				  FilledSurface(40, 40, B_RGB32, kWhite), whole.c_str(), PngFile::Channels::kRgb),
		B_OK);
	file = fopen(whole.c_str(), "rb");
	ASSERT_NE(file, nullptr);
	char bytes[4096];
	size_t length = fread(bytes, 1, sizeof(bytes), file);
	fclose(file);
	// Opening with "wb" empties the earlier bad file, so it now holds just the first half of the
	// valid one. The signature and the start of the data are genuine, and the reader must notice
	// that the rest is gone.
	file = fopen(path.c_str(), "wb");
	fwrite(bytes, 1, length / 2, file);
	fclose(file);
	EXPECT_EQ(PngFile::Read(path.c_str(), read), B_BAD_DATA);

	// `read` is untouched by every failure.
	EXPECT_EQ(read.ColorSpace(), B_GRAY8);
	remove(path.c_str());
	remove(whole.c_str());
}

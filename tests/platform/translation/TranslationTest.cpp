// Translation: bitmaps to PNG and JPEG and back, identifying streams, the bitmap stream's format,
// damaged and hostile files, the roster's translators and menus of formats.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BitmapStream.h>
#include <DataIO.h>
#include <File.h>
#include <Menu.h>
#include <MenuItem.h>
#include <TranslationUtils.h>
#include <TranslatorRoster.h>

namespace {

// A bitmap whose every pixel differs: red across, green down, blue and alpha mixed.
std::unique_ptr<BBitmap> Pattern(color_space space, int32 width = 10, int32 height = 6)
{
	auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, width - 1, height - 1), space);
	for (int32 y = 0; y < height; y++) {
		uint8* row = static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow();
		for (int32 x = 0; x < width; x++) {
			if (space == B_GRAY8 || space == B_CMAP8) {
				row[x] = uint8(x * 20 + y);
				continue;
			}
			row[4 * x] = uint8(x * 7 + y * 3);
			row[4 * x + 1] = uint8(y * 40);
			row[4 * x + 2] = uint8(x * 25);
			row[4 * x + 3] = space == B_RGBA32 ? uint8(255 - x * 10 - y) : 255;
		}
	}
	return bitmap;
}

// The bitmap translated to `format` by the default roster.
std::unique_ptr<BMallocIO> Encode(const BBitmap& bitmap, uint32 format)
{
	BBitmapStream stream(new BBitmap(&bitmap));
	auto encoded = std::make_unique<BMallocIO>();
	EXPECT_EQ(
		BTranslatorRoster::Default()->Translate(&stream, nullptr, nullptr, encoded.get(), format),
		B_OK);
	encoded->Seek(0, SEEK_SET);
	return encoded;
}

int32 Difference(uint8 a, uint8 b)
{
	return a > b ? a - b : b - a;
}

TEST(Translation, PngKeepsEveryPixelAndAlpha)
{
	const std::unique_ptr<BBitmap> original = Pattern(B_RGBA32);
	std::unique_ptr<BMallocIO> png = Encode(*original, B_PNG_FORMAT);
	ASSERT_GT(png->BufferLength(), 8u);
	EXPECT_EQ(memcmp(png->Buffer(), "\x89PNG\r\n\x1a\n", 8), 0);

	std::unique_ptr<BBitmap> back(BTranslationUtils::GetBitmap(png.get()));
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->ColorSpace(), B_RGBA32);
	EXPECT_EQ(back->Bounds(), original->Bounds());
	for (int32 y = 0; y < 6; y++)
		EXPECT_EQ(memcmp(static_cast<uint8*>(back->Bits()) + y * back->BytesPerRow(),
					  static_cast<uint8*>(original->Bits()) + y * original->BytesPerRow(), 40),
			0)
			<< "row " << y;
}

TEST(Translation, EachBitmapSpaceBecomesTheColoursItShows)
{
	for (color_space space : {B_RGB32, B_GRAY8, B_CMAP8}) {
		const std::unique_ptr<BBitmap> original = Pattern(space);
		std::unique_ptr<BMallocIO> png = Encode(*original, B_PNG_FORMAT);
		std::unique_ptr<BBitmap> back(BTranslationUtils::GetBitmap(png.get()));
		ASSERT_NE(back, nullptr) << space;
		const uint8* row = static_cast<const uint8*>(back->Bits()) + 2 * back->BytesPerRow();
		const uint8* source =
			static_cast<const uint8*>(original->Bits()) + 2 * original->BytesPerRow();
		const int32 x = 3;
		rgb_color expected;
		if (space == B_RGB32)
			expected = {source[4 * x + 2], source[4 * x + 1], source[4 * x], 255};
		else if (space == B_GRAY8)
			expected = {source[x], source[x], source[x], 255};
		else
			expected = system_colors()->color_list[source[x]];
		EXPECT_EQ(row[4 * x + 2], expected.red) << space;
		EXPECT_EQ(row[4 * x + 1], expected.green) << space;
		EXPECT_EQ(row[4 * x], expected.blue) << space;
		EXPECT_EQ(row[4 * x + 3], 255) << space;
	}
}

TEST(Translation, JpegComesBackCloseWithoutAlpha)
{
	auto flat = std::make_unique<BBitmap>(BRect(0, 0, 31, 15), B_RGBA32);
	for (int32 i = 0; i < 32 * 16; i++) {
		uint8* pixel = static_cast<uint8*>(flat->Bits()) + 4 * i;
		pixel[0] = 200; // blue
		pixel[1] = 120;
		pixel[2] = 40;
		pixel[3] = 10;
	}
	std::unique_ptr<BMallocIO> jpeg = Encode(*flat, B_JPEG_FORMAT);
	EXPECT_EQ(memcmp(jpeg->Buffer(), "\xff\xd8\xff", 3), 0);
	std::unique_ptr<BBitmap> back(BTranslationUtils::GetBitmap(jpeg.get()));
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->ColorSpace(), B_RGB32);
	EXPECT_EQ(back->Bounds(), flat->Bounds());
	const uint8* pixel = static_cast<const uint8*>(back->Bits()) + 5 * back->BytesPerRow() + 40;
	EXPECT_LE(Difference(pixel[0], 200), 3);
	EXPECT_LE(Difference(pixel[1], 120), 3);
	EXPECT_LE(Difference(pixel[2], 40), 3);
	EXPECT_EQ(pixel[3], 255);
}

TEST(Translation, IdentifyNamesTheFormatAndKeepsThePosition)
{
	const std::unique_ptr<BBitmap> original = Pattern(B_RGB32);
	struct Case {
		uint32 format;
		const char* mime;
	};
	for (const Case& what : {Case{B_PNG_FORMAT, "image/png"}, Case{B_JPEG_FORMAT, "image/jpeg"}}) {
		std::unique_ptr<BMallocIO> encoded = Encode(*original, what.format);
		translator_info info;
		ASSERT_EQ(BTranslatorRoster::Default()->Identify(encoded.get(), nullptr, &info), B_OK);
		EXPECT_EQ(info.type, what.format);
		EXPECT_EQ(info.group, uint32(B_TRANSLATOR_BITMAP));
		EXPECT_STREQ(info.MIME, what.mime);
		EXPECT_EQ(encoded->Position(), 0);
		EXPECT_EQ(BTranslatorRoster::Default()->Identify(
					  encoded.get(), nullptr, &info, 0, nullptr, B_TRANSLATOR_TEXT),
			B_NO_TRANSLATOR);
	}
	BMemoryIO text("plain text, not an image", 24);
	translator_info info;
	EXPECT_EQ(BTranslatorRoster::Default()->Identify(&text, nullptr, &info), B_NO_TRANSLATOR);
	EXPECT_EQ(BTranslationUtils::GetBitmap(&text), nullptr);
}

TEST(Translation, FilesAndRefsReadAsBitmaps)
{
	const std::unique_ptr<BBitmap> original = Pattern(B_RGBA32);
	std::unique_ptr<BMallocIO> png = Encode(*original, B_PNG_FORMAT);
	const std::string path = testing::TempDir() + "/translation-pattern.png";
	{
		BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(file.Write(png->Buffer(), png->BufferLength()), ssize_t(png->BufferLength()));
	}
	std::unique_ptr<BBitmap> byName(BTranslationUtils::GetBitmap(path.c_str()));
	ASSERT_NE(byName, nullptr);
	EXPECT_EQ(byName->Bounds(), original->Bounds());
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	std::unique_ptr<BBitmap> byRef(BTranslationUtils::GetBitmap(&ref));
	EXPECT_NE(byRef, nullptr);
	EXPECT_EQ(BTranslationUtils::GetBitmapFile("/no/such/picture.png"), nullptr);
	EXPECT_EQ(BTranslationUtils::GetBitmap(B_PNG_FORMAT, "pattern"), nullptr);
	remove(path.c_str());
}

TEST(Translation, DamagedImagesGiveNoBitmapAndNoCrash)
{
	const std::unique_ptr<BBitmap> original = Pattern(B_RGBA32, 24, 24);
	for (uint32 format : {uint32(B_PNG_FORMAT), uint32(B_JPEG_FORMAT)}) {
		std::unique_ptr<BMallocIO> encoded = Encode(*original, format);
		const uint8* bytes = static_cast<const uint8*>(encoded->Buffer());
		const size_t length = encoded->BufferLength();
		// Every cut short, and every eighth byte turned over in turn.
		for (size_t cut = 0; cut < length; cut += 7) {
			BMemoryIO shorter(bytes, cut);
			delete BTranslationUtils::GetBitmap(&shorter);
		}
		std::vector<uint8> damaged(bytes, bytes + length);
		for (size_t at = 0; at < length; at += 8) {
			damaged[at] ^= 0xff;
			BMemoryIO stream(damaged.data(), damaged.size());
			delete BTranslationUtils::GetBitmap(&stream);
			damaged[at] ^= 0xff;
		}
		BMemoryIO half(bytes, length / 2);
		EXPECT_EQ(BTranslationUtils::GetBitmap(&half), nullptr) << format;
	}
}

TEST(Translation, AHugeImageWithNoDataIsRefusedWithoutTheMemory)
{
	// A PNG header claiming 30000 × 30000 pixels, then the end of the file.
	const uint8 header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
		'R', 0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0x5a, 0x4c, 0x5e, 0x8b};
	BMemoryIO stream(header, sizeof(header));
	EXPECT_EQ(BTranslationUtils::GetBitmap(&stream), nullptr);
}

TEST(BitmapStream, ReadsAsABigEndianHeaderAndTheRows)
{
	BBitmapStream stream(Pattern(B_RGB32).release());
	EXPECT_EQ(stream.Size(), off_t(sizeof(TranslatorBitmap) + 6 * 40));
	uint8 header[sizeof(TranslatorBitmap)];
	ASSERT_EQ(stream.Read(header, sizeof(header)), ssize_t(sizeof(header)));
	EXPECT_EQ(memcmp(header, "bits", 4), 0);
	EXPECT_EQ(header[23], 40); // rowBytes, big-endian
	uint8 pixel[4];
	ASSERT_EQ(stream.ReadAt(sizeof(header) + 40 + 4, pixel, 4), 4);
	EXPECT_EQ(pixel[1], 40); // green of (1, 1)
	EXPECT_EQ(stream.Seek(1, SEEK_END), B_BAD_VALUE);
	EXPECT_EQ(stream.Seek(0, SEEK_END), stream.Size());

	BBitmap* bitmap = nullptr;
	ASSERT_EQ(stream.DetachBitmap(&bitmap), B_OK);
	EXPECT_EQ(stream.DetachBitmap(&bitmap), B_ERROR);
	EXPECT_EQ(stream.DetachBitmap(nullptr), B_BAD_VALUE);
	delete bitmap;
}

TEST(BitmapStream, WrittenRowsLongerThanTheBitmapsLandInPlace)
{
	// Rows of 4 pixels padded to 24 bytes in the stream.
	TranslatorBitmap header = {B_TRANSLATOR_BITMAP, BRect(0, 0, 3, 1), 24, B_RGB32, 48};
	swap_data(B_UINT32_TYPE, &header, sizeof(header), B_SWAP_HOST_TO_BENDIAN);
	BBitmapStream stream;
	ASSERT_EQ(stream.Write(&header, sizeof(header)), ssize_t(sizeof(header)));
	uint8 rows[48];
	for (uint8 i = 0; i < 48; i++)
		rows[i] = i;
	ASSERT_EQ(stream.Write(rows, sizeof(rows)), ssize_t(sizeof(rows)));
	EXPECT_EQ(stream.Write(rows, 1), B_BAD_VALUE);
	BBitmap* bitmap = nullptr;
	ASSERT_EQ(stream.DetachBitmap(&bitmap), B_OK);
	std::unique_ptr<BBitmap> owned(bitmap);
	const uint8* second = static_cast<const uint8*>(bitmap->Bits()) + bitmap->BytesPerRow();
	EXPECT_EQ(second[0], 24);
	EXPECT_EQ(second[15], 39);
}

TEST(BitmapStream, HeadersNoBitmapCanBeMadeFromAreRefused)
{
	struct Case {
		const char* what;
		TranslatorBitmap header;
	};
	const Case cases[] = {
		{"wrong magic", {'abcd', BRect(0, 0, 3, 3), 16, B_RGB32, 64}},
		{"unknown colour space", {B_TRANSLATOR_BITMAP, BRect(0, 0, 3, 3), 16, color_space(0), 64}},
		{"rows too short", {B_TRANSLATOR_BITMAP, BRect(0, 0, 3, 3), 8, B_RGB32, 32}},
		{"data size off", {B_TRANSLATOR_BITMAP, BRect(0, 0, 3, 3), 16, B_RGB32, 65}},
		{"inverted bounds", {B_TRANSLATOR_BITMAP, BRect(3, 3, 0, 0), 16, B_RGB32, 64}},
		{"huge", {B_TRANSLATOR_BITMAP, BRect(0, 0, 99999, 99999), 400000, B_RGB32, 0}},
	};
	for (const Case& bad : cases) {
		TranslatorBitmap header = bad.header;
		swap_data(B_UINT32_TYPE, &header, sizeof(header), B_SWAP_HOST_TO_BENDIAN);
		BBitmapStream stream;
		EXPECT_EQ(stream.Write(&header, sizeof(header)), B_BAD_VALUE) << bad.what;
		BBitmap* bitmap = nullptr;
		EXPECT_EQ(stream.DetachBitmap(&bitmap), B_ERROR) << bad.what;
		// Nor does a translator take it.
		BMemoryIO source(&header, sizeof(header));
		BMallocIO png;
		EXPECT_NE(
			BTranslatorRoster::Default()->Translate(&source, nullptr, nullptr, &png, B_PNG_FORMAT),
			B_OK)
			<< bad.what;
	}
}

// Upper-cases text: a translator an application adds of its own.
class ShoutTranslator : public BTranslator {
public:
	const char* TranslatorName() const override { return "Shout"; }
	const char* TranslatorInfo() const override { return "Upper-cases text"; }
	int32 TranslatorVersion() const override { return 100; }
	const translation_format* InputFormats(int32* _count) const override
	{
		*_count = 1;
		return &fFormat;
	}
	const translation_format* OutputFormats(int32* _count) const override
	{
		return InputFormats(_count);
	}
	status_t Identify(BPositionIO* source, const translation_format*, BMessage*,
		translator_info* info, uint32 outType) override
	{
		char first = 0;
		if (source->Read(&first, 1) != 1 || first != '!')
			return B_NO_TRANSLATOR;
		*info = {B_TRANSLATOR_TEXT, 0, B_TRANSLATOR_TEXT, 0.5f, 0.5f, "Shout", "text/plain"};
		return B_OK;
	}
	status_t Translate(BPositionIO* source, const translator_info*, BMessage*, uint32,
		BPositionIO* destination) override
	{
		char c;
		while (source->Read(&c, 1) == 1) {
			c = char(toupper(c));
			destination->Write(&c, 1);
		}
		return B_OK;
	}

private:
	translation_format fFormat = {
		B_TRANSLATOR_TEXT, B_TRANSLATOR_TEXT, 0.5f, 0.5f, "text/plain", "Shouted text"};
};

TEST(TranslatorRoster, HoldsTheBuiltInTranslatorsAndOnesAdded)
{
	BTranslatorRoster roster;
	roster.AddTranslators();
	translator_id* ids = nullptr;
	int32 count = 0;
	ASSERT_EQ(roster.GetAllTranslators(&ids, &count), B_OK);
	ASSERT_EQ(count, 2);
	const char* name = nullptr;
	const char* info = nullptr;
	int32 version = 0;
	ASSERT_EQ(roster.GetTranslatorInfo(ids[0], &name, &info, &version), B_OK);
	EXPECT_STREQ(name, "PNG images");
	const translation_format* formats = nullptr;
	int32 formatCount = 0;
	ASSERT_EQ(roster.GetInputFormats(ids[1], &formats, &formatCount), B_OK);
	EXPECT_EQ(formats[0].type, uint32(B_JPEG_FORMAT));
	delete[] ids;
	EXPECT_EQ(roster.GetTranslatorInfo(9999, &name, &info, &version), B_NO_TRANSLATOR);

	ShoutTranslator* shout = new ShoutTranslator();
	ASSERT_EQ(roster.AddTranslator(shout), B_OK);
	EXPECT_EQ(shout->ReferenceCount(), 2);
	shout->Release();
	BMemoryIO text("!hello", 6);
	BMallocIO out;
	ASSERT_EQ(roster.Translate(&text, nullptr, nullptr, &out, B_TRANSLATOR_TEXT), B_OK);
	EXPECT_EQ(std::string(static_cast<const char*>(out.Buffer()), out.BufferLength()), "!HELLO");
}

TEST(TranslatorRoster, AddOnsThatCannotBeUsedAreRefused)
{
	BTranslatorRoster roster;
	const std::string addOns = SAFFRON_TEST_ADDONS;
	EXPECT_EQ(roster.AddTranslators("/no/such/folder"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(roster.AddTranslators((addOns + "/empty.so").c_str()), B_BAD_VALUE);
	EXPECT_EQ(roster.AddTranslators(addOns.c_str()), B_BAD_VALUE);
	translator_id* ids = nullptr;
	int32 count = -1;
	ASSERT_EQ(roster.GetAllTranslators(&ids, &count), B_OK);
	EXPECT_EQ(count, 0);
	delete[] ids;
}

TEST(TranslationUtils, AddsAMenuItemForEachFormatWritten)
{
	BMenu menu("Save as");
	BMessage model('save');
	ASSERT_EQ(BTranslationUtils::AddTranslationItems(&menu, B_TRANSLATOR_BITMAP, &model), 2);
	ASSERT_EQ(menu.CountItems(), 2);
	EXPECT_STREQ(menu.ItemAt(0)->Label(), "PNG image");
	EXPECT_STREQ(menu.ItemAt(1)->Label(), "JPEG image");
	BMessage* message = menu.ItemAt(1)->Message();
	EXPECT_EQ(message->what, uint32('save'));
	int32 type = 0;
	int32 translator = 0;
	EXPECT_EQ(message->FindInt32("be:type", &type), B_OK);
	EXPECT_EQ(type, int32(B_JPEG_FORMAT));
	EXPECT_EQ(message->FindInt32("be:translator", &translator), B_OK);
	EXPECT_GT(translator, 0);
	EXPECT_EQ(BTranslationUtils::AddTranslationItems(nullptr, B_TRANSLATOR_BITMAP), B_BAD_VALUE);
	EXPECT_EQ(BTranslationUtils::AddTranslationItems(&menu, B_TRANSLATOR_MIDI), 0);
}

} // namespace

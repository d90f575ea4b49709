// Pictures flattened and archived: read back they draw the same pixels; damaged or hostile bytes
// are refused without a crash and leave the picture as it was.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <DataIO.h>
#include <GradientLinear.h>
#include <GradientRadial.h>
#include <Message.h>
#include <Picture.h>
#include <Polygon.h>
#include <Region.h>
#include <Shape.h>

#include "BitmapCanvas.h"

namespace {

// Every kind of call a picture records, state changes included.
void DrawEverything(BView* view)
{
	// The coordinates stay on the 20 by 20 canvas, whose last column and row are 19.
	view->SetHighColor(200, 40, 40);
	view->SetLowColor(250, 250, 200);
	view->FillRect(BRect(1, 1, 6, 4));
	view->FillRect(BRect(14, 14, 18, 18), B_MIXED_COLORS);
	view->StrokeRect(BRect(0, 0, 19, 19));
	view->SetHighColor(0, 0, 0);
	// The one-point StrokeLine() starts at the pen, so this line is right only if the pen's move
	// was recorded too.
	view->MovePenTo(BPoint(1, 8));
	view->StrokeLine(BPoint(8, 8));
	view->StrokeRoundRect(BRect(2, 2, 10, 9), 3, 2);
	view->FillRoundRect(BRect(12, 1, 18, 5), 2, 2);
	view->StrokeEllipse(BRect(4, 12, 9, 17));
	view->SetPenSize(3);
	view->SetLineMode(B_ROUND_CAP, B_BEVEL_JOIN, 4);
	view->StrokeLine(BPoint(11, 2), BPoint(15, 6));
	view->SetPenSize(1);
	view->SetFillRule(B_EVEN_ODD);
	const BPoint triangle[3] = {BPoint(1, 14), BPoint(6, 14), BPoint(1, 16)};
	view->FillPolygon(triangle, 3);
	// The false leaves the outline open, a flag that has to survive flattening.
	view->StrokePolygon(triangle, 3, false);
	view->StrokeTriangle(BPoint(10, 10), BPoint(14, 10), BPoint(12, 13));
	view->FillArc(BRect(9, 9, 15, 15), 0, 90);
	view->StrokeArc(BRect(9, 9, 15, 15), 90, 180);
	BPoint curve[4] = {BPoint(2, 18), BPoint(5, 12), BPoint(9, 12), BPoint(12, 18)};
	view->StrokeBezier(curve);
	view->FillBezier(curve);
	// One shape holds a move, a curve, a line, an arc and a close, so each kind of segment is
	// written and read.
	BShape shape;
	shape.MoveTo(BPoint(10, 14));
	shape.BezierTo(BPoint(11, 16), BPoint(13, 16), BPoint(14, 14));
	shape.LineTo(BPoint(16, 18));
	shape.ArcTo(3, 2, 10, false, true, BPoint(12, 18));
	shape.Close();
	view->StrokeShape(&shape);
	view->FillShape(&shape);
	// The two rectangles share no rows, so the region keeps both and a list of more than one is
	// stored.
	BRegion region(BRect(16, 8, 18, 9));
	region.Include(BRect(15, 10, 17, 12));
	view->FillRegion(&region);

	// The gradients differ in kind, and the radial one's last stop is at 200 rather than 255, so
	// stop offsets must be kept and not assumed.
	BGradientLinear linear(BPoint(0, 0), BPoint(4, 0));
	linear.AddColor({0, 0, 255, 255}, 0);
	linear.AddColor({255, 255, 0, 255}, 255);
	BGradientRadial radial(BPoint(15, 15), 4);
	radial.AddColor({255, 0, 255, 255}, 0);
	radial.AddColor({0, 255, 0, 255}, 200);
	view->FillRect(BRect(0, 5, 4, 6), linear);
	view->FillRoundRect(BRect(5, 5, 9, 7), 1, 1, radial);
	view->FillEllipse(BRect(12, 12, 18, 18), radial);
	view->FillRegion(&region, linear);
	view->FillArc(BRect(1, 10, 7, 16), 45, 200, linear);
	view->FillTriangle(BPoint(14, 0), BPoint(19, 0), BPoint(19, 5), radial);
	BPolygon polygon(triangle, 3);
	view->FillPolygon(&polygon, radial);
	view->FillBezier(curve, linear);
	view->FillShape(&shape, radial);

	// With B_CONSTANT_ALPHA the alpha comes from the high colour, so the 128 set below gives about
	// half cover.
	view->SetDrawingMode(B_OP_ALPHA);
	view->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_COMPOSITE);
	view->SetHighColor(0, 0, 255, 128);
	view->FillEllipse(BRect(3, 2, 7, 6));
	view->SetDrawingMode(B_OP_INVERT);
	view->FillRect(BRect(8, 15, 11, 17));
	// Back to copying, or the text and bitmaps below would be drawn inverted.
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(0, 128, 0);
	BFont font(be_bold_font);
	font.SetSize(9);
	view->SetFont(&font, B_FONT_FAMILY_AND_STYLE | B_FONT_SIZE);
	view->SetFontSize(11);
	view->DrawString("Ag", BPoint(2, 12));
	// The string has both letters and a space, so both the 1.5 and the 3 affect where its glyphs
	// land.
	escapement_delta spread = {1.5f, 3};
	view->DrawString("i i", BPoint(8, 19), &spread);
	// Three by two pixels with varied bytes, so mixed-up channels or rows would show. The values
	// wrap at 256: byte 7 is 259, stored as 3. The second draw stretches a 2 by 2 part to 4 by 4.
	BBitmap dots(BRect(0, 0, 2, 1), B_RGB32);
	for (int32 i = 0; i < dots.BitsLength(); i++)
		static_cast<uint8*>(dots.Bits())[i] = uint8(i * 37);
	view->DrawBitmap(&dots, BPoint(12, 0));
	view->DrawBitmap(&dots, BRect(1, 0, 2, 1), BRect(16, 2, 19, 5));
	BBitmap grey(BRect(0, 0, 2, 2), B_GRAY8);
	std::memset(grey.Bits(), 0x60, size_t(grey.BitsLength()));
	view->DrawBitmap(&grey, BPoint(0, 17));
}

// A picture that draws a picture that draws a picture.
void RecordNested(BView* view, BPicture& outer)
{
	// Recorded without a colour of its own, so it takes the red that the outer picture sets before
	// drawing it.
	BPicture inner;
	view->BeginPicture(&inner);
	view->FillRect(BRect(0, 0, 1, 1));
	view->EndPicture();
	view->BeginPicture(&outer);
	view->SetHighColor(255, 0, 0);
	view->DrawPicture(&inner, BPoint(4, 4));
	// Begun while outer is still recording, then drawn into it as well. Both inner and middle are
	// gone when this function returns, so outer must not depend on them afterwards.
	BPicture middle;
	view->BeginPicture(&middle);
	view->DrawPicture(&inner, BPoint(10, 2));
	view->FillRect(BRect(15, 15, 16, 16));
	view->EndPicture();
	view->DrawPicture(&middle, BPoint(1, 1));
	view->EndPicture();
}

std::vector<uint8> Flat(BPicture& picture)
{
	// The stream owns its buffer, so the bytes are copied out before it goes.
	BMallocIO out;
	EXPECT_EQ(picture.Flatten(&out), B_OK);
	const uint8* bytes = static_cast<const uint8*>(out.Buffer());
	return std::vector<uint8>(bytes, bytes + out.BufferLength());
}

status_t UnflattenFrom(BPicture& picture, const std::vector<uint8>& bytes)
{
	BMemoryIO in(bytes.data(), bytes.size());
	return picture.Unflatten(&in);
}

void PutInt32(std::vector<uint8>& bytes, size_t at, int32 value)
{
	// Copies in the machine's own byte order and at any alignment. The four bytes from `at` must
	// already exist; nothing is checked here.
	std::memcpy(bytes.data() + at, &value, sizeof(value));
}

void AddInt32(std::vector<uint8>& bytes, int32 value)
{
	bytes.resize(bytes.size() + sizeof(value));
	PutInt32(bytes, bytes.size() - sizeof(value), value);
}

// A picture's flattened header with no pictures and no bitmaps, then `calls`.
std::vector<uint8> WithCalls(const std::vector<uint8>& calls)
{
	// Five integers, 20 bytes: the third and fourth are the counts of pictures and bitmaps, the
	// fifth is the length of the calls in bytes. The 2 must match the version the reader accepts,
	// or every case built on this would be refused for that instead.
	std::vector<uint8> bytes;
	for (int32 value : {2, 0, 0, 0, int32(calls.size())})
		AddInt32(bytes, value);
	bytes.insert(bytes.end(), calls.begin(), calls.end());
	return bytes;
}

// One call: its code, the length of its arguments and the arguments.
std::vector<uint8> Call(uint16 code, const std::vector<uint8>& arguments)
{
	// The code takes two bytes and the length four, with no padding between them, so 24 bytes of
	// arguments make a call of 30. The length counts the arguments alone.
	const uint32 length = uint32(arguments.size());
	std::vector<uint8> bytes(sizeof(code) + sizeof(length) + arguments.size());
	std::memcpy(bytes.data(), &code, sizeof(code));
	std::memcpy(bytes.data() + sizeof(code), &length, sizeof(length));
	std::copy(arguments.begin(), arguments.end(), bytes.begin() + sizeof(code) + sizeof(length));
	return bytes;
}

class PictureFlattenTest : public BitmapCanvas {
protected:
	std::string Pixels() const
	{
		// The length is passed because pixel bytes may be zero, which would otherwise end the
		// string early.
		return std::string(static_cast<const char*>(fBitmap->Bits()), fBitmap->BitsLength());
	}

	std::string Drawn(const BPicture& picture, BPoint where = BPoint(1, 2))
	{
		// Clearing first makes each result depend on the picture alone, so two results can be
		// compared. The canvas keeps the last drawing, which At() and Count() then read.
		Clear(kWhite);
		fView->DrawPicture(&picture, where);
		return Pixels();
	}

	// A picture of one filled rectangle: what a failed read must leave.
	void RecordMark(BPicture& picture)
	{
		fView->BeginPicture(&picture);
		fView->FillRect(BRect(3, 3, 4, 4));
		fView->EndPicture();
	}
};

} // namespace

TEST_F(PictureFlattenTest, FlattenedAndReadBackEveryCallDrawsTheSamePixels)
{
	BPicture picture;
	fView->BeginPicture(&picture);
	DrawEverything(fView);
	fView->EndPicture();
	const std::string expected = Drawn(picture);
	// At least a quarter of the bytes must differ from 0xff. Without this, two blank canvases
	// would compare equal and the test would prove nothing.
	ASSERT_LT(std::count(expected.begin(), expected.end(), '\xff'), int(expected.size()) * 3 / 4);

	const std::vector<uint8> bytes = Flat(picture);
	BPicture copy;
	ASSERT_EQ(UnflattenFrom(copy, bytes), B_OK);
	EXPECT_EQ(Drawn(copy), expected);
	// Read back, it flattens to the same bytes.
	EXPECT_EQ(Flat(copy), bytes);
}

TEST_F(PictureFlattenTest, NestedPicturesSurviveFlatteningAndArchiving)
{
	BPicture picture;
	RecordNested(fView, picture);
	const std::string expected = Drawn(picture);
	// Drawn() puts the picture at (1, 2), so inner at (4, 4) lands on (5, 6). Through middle it is
	// at (10, 2) + (1, 1) + (1, 2) = (12, 5).
	EXPECT_EQ(At(5, 6), (Rgb{255, 0, 0}));
	EXPECT_EQ(At(12, 5), (Rgb{255, 0, 0}));

	BPicture flattened;
	ASSERT_EQ(UnflattenFrom(flattened, Flat(picture)), B_OK);
	EXPECT_EQ(Drawn(flattened), expected);

	BMessage archive;
	ASSERT_EQ(picture.Archive(&archive), B_OK);
	const char* className = nullptr;
	EXPECT_EQ(archive.FindString("class", &className), B_OK);
	EXPECT_STREQ(className, "BPicture");
	// Through the archive's own flattened form, as it would be kept in a file.
	BMallocIO stored;
	ASSERT_EQ(archive.Flatten(&stored), B_OK);
	BMessage restored;
	ASSERT_EQ(restored.Unflatten(
				  static_cast<const char*>(stored.Buffer()), ssize_t(stored.BufferLength())),
		B_OK);
	BPicture unarchived(&restored);
	EXPECT_EQ(Drawn(unarchived), expected);
}

TEST_F(PictureFlattenTest, ArchiveWithoutAPictureGivesAnEmptyOne)
{
	EXPECT_EQ(BPicture().Archive(nullptr), B_BAD_VALUE);
	BMessage empty;
	BPicture fromEmpty(&empty);
	BPicture fromNull(nullptr);
	BMessage broken;
	// Four bytes are less than the header's first two integers, so the data is found but cannot be
	// read as a picture.
	broken.AddData("_data", B_RAW_TYPE, "\x02\0\0\0", 4);
	BPicture fromBroken(&broken);
	const std::string blank = Drawn(BPicture());
	for (const BPicture* picture : {&fromEmpty, &fromNull, &fromBroken})
		EXPECT_EQ(Drawn(*picture), blank);
	// Counts the canvas left by the last picture drawn: all 20 by 20 pixels are white, so "blank"
	// really was blank.
	EXPECT_EQ(Count(kWhite), 400);
}

TEST_F(PictureFlattenTest, NullStreamsAreRefused)
{
	BPicture picture;
	EXPECT_EQ(picture.Flatten(nullptr), B_BAD_VALUE);
	EXPECT_EQ(picture.Unflatten(nullptr), B_BAD_VALUE);
}

TEST_F(PictureFlattenTest, EveryCutShortFormIsRefusedAndLeavesThePicture)
{
	BPicture source;
	fView->BeginPicture(&source);
	DrawEverything(fView);
	fView->EndPicture();
	BPicture nested;
	RecordNested(fView, nested);
	// One target takes every failed read in turn, so a change made by any of them would show in
	// the comparison at the end.
	BPicture target;
	RecordMark(target);
	const std::string mark = Drawn(target);
	for (BPicture* picture : {&source, &nested}) {
		const std::vector<uint8> bytes = Flat(*picture);
		// Stops one short of the full length, which is the only one that may be read.
		for (size_t length = 0; length < bytes.size(); length++) {
			const std::vector<uint8> cut(bytes.begin(), bytes.begin() + length);
			ASSERT_EQ(UnflattenFrom(target, cut), B_BAD_DATA) << length;
		}
	}
	EXPECT_EQ(Drawn(target), mark);
}

TEST_F(PictureFlattenTest, DamagedBytesAreRefusedOrDrawnSafely)
{
	// Every byte in turn set to a value that breaks lengths, counts, codes, enumerations or
	// numbers; what is read either fails or draws without going outside its bytes (the
	// sanitizers check).
	BPicture source;
	fView->BeginPicture(&source);
	DrawEverything(fView);
	fView->EndPicture();
	BPicture nested;
	RecordNested(fView, nested);
	int32 refused = 0;
	int32 read = 0;
	for (BPicture* picture : {&source, &nested}) {
		const std::vector<uint8> bytes = Flat(*picture);
		for (size_t at = 0; at < bytes.size(); at++) {
			// Each byte gets one of the four values, chosen by its position: byte 5 gets 0x7f,
			// byte 7 its own value with the lowest bit flipped. The first three can equal the byte
			// already there, and then the read simply succeeds.
			const uint8 values[] = {0x00, 0x7f, 0xff, uint8(bytes[at] ^ 0x01)};
			std::vector<uint8> damaged = bytes;
			damaged[at] = values[at % 4];
			BPicture readBack;
			const status_t status = UnflattenFrom(readBack, damaged);
			if (status != B_OK) {
				// B_BAD_DATA is the only failure allowed; any other status stops the test at that
				// byte.
				ASSERT_EQ(status, B_BAD_DATA) << at;
				refused++;
				continue;
			}
			read++;
			// The pixels are not compared, since damaged bytes may draw something else. Drawing
			// runs the calls that were accepted.
			Drawn(readBack);
		}
	}
	// Both outcomes must occur, or one branch of the loop was never tried.
	EXPECT_GT(refused, 0);
	EXPECT_GT(read, 0);
}

// Hand-made bytes a writer never makes, each refused.
struct HostileCase {
	// Becomes part of the test's name, so it must be unique and hold only letters, digits and
	// underscores.
	const char* name;
	std::vector<uint8> bytes;
};

class PictureHostileTest : public PictureFlattenTest,
						   public ::testing::WithParamInterface<HostileCase> {};

TEST_P(PictureHostileTest, IsRefusedAsBadData)
{
	BPicture picture;
	// The picture starts with something in it, so a read that fails after emptying or half filling
	// it is noticed.
	RecordMark(picture);
	const std::string mark = Drawn(picture);
	EXPECT_EQ(UnflattenFrom(picture, GetParam().bytes), B_BAD_DATA);
	EXPECT_EQ(Drawn(picture), mark);
}

namespace {

// Also used for coordinates, which are then given as the bits of a float: 0x40800000 is 4.0.
std::vector<uint8> Ints(std::initializer_list<int32> values)
{
	std::vector<uint8> bytes;
	for (int32 value : values)
		AddInt32(bytes, value);
	return bytes;
}

// `first` is a copy, so the caller's bytes are not changed.
std::vector<uint8> Joined(std::vector<uint8> first, const std::vector<uint8>& second)
{
	first.insert(first.end(), second.begin(), second.end());
	return first;
}

// `depth` pictures, each drawing the next.
std::vector<uint8> NestedHeaders(int32 depth)
{
	// Each level adds three integers, the last saying that one picture follows. A depth of 100
	// gives 1200 bytes, and no level gets as far as its bitmap count or calls.
	std::vector<uint8> bytes;
	for (int32 i = 0; i < depth; i++)
		bytes = Joined(bytes, Ints({2, 0, 1}));
	return bytes;
}

// These must equal the codes the picture writer uses. A wrong one could go unnoticed, because an
// unknown code is refused as well and the case would still pass.
const uint16 kFillRect = 13;
const uint16 kSetDrawingMode = 3;
const uint16 kDrawBitmap = 28;
const uint16 kDrawPicture = 29;
const uint16 kFillPolygon = 22;

std::vector<uint8> FillRectArguments()
{
	// Four floats take 16 bytes and 8 bytes of 0xff follow, 24 in all. CallWithArgumentsLeftOver
	// adds one byte to this otherwise complete set.
	std::vector<uint8> arguments(16 + 8, 0xff);
	const float edges[4] = {0, 0, 1, 1};
	std::memcpy(arguments.data(), edges, sizeof(edges));
	return arguments;
}

} // namespace

// Each case should break one rule, so that its refusal has one cause. HugePictureCount is followed
// by one whole empty picture, then nothing. The polygon claims 268435456 points with 8 bytes left.
// BitmapRowsTooShort has a right edge of 4.0, five pixels, but rows of 4 bytes. The last case has
// a bottom edge of 8192.0, so 8193 rows, with data for one.
INSTANTIATE_TEST_SUITE_P(Bytes, PictureHostileTest,
	::testing::Values(HostileCase{"Empty", {}}, HostileCase{"OtherVersion", Ints({3, 0, 0, 0, 0})},
		HostileCase{"NegativePictureCount", Ints({2, 0, -1, 0, 0})},
		HostileCase{"HugePictureCount", Ints({2, 0, 0x7fffffff, 2, 0, 0, 0, 0})},
		HostileCase{"HugeBitmapCount", Ints({2, 0, 0, 0x7fffffff})},
		HostileCase{"CallsLongerThanTheStream", Ints({2, 0, 0, 0, 0x7fffffff, 0})},
		HostileCase{"NegativeCallsLength", Ints({2, 0, 0, 0, -4})},
		HostileCase{"NestedTooDeep", NestedHeaders(100)},
		HostileCase{"UnknownCall", WithCalls(Call(999, {}))},
		HostileCase{"CallWithArgumentsLeftOver",
			WithCalls(Call(kFillRect, Joined(FillRectArguments(), {0})))},
		HostileCase{"CallCutShort", WithCalls(Call(kFillRect, Ints({0, 0})))},
		HostileCase{"CallLengthPastTheCalls",
			WithCalls(Joined(std::vector<uint8>{kFillRect, 0}, Ints({100})))},
		HostileCase{"DrawingModeThatDoesNotExist", WithCalls(Call(kSetDrawingMode, Ints({99})))},
		HostileCase{"PolygonWithMorePointsThanBytes",
			WithCalls(Call(kFillPolygon, Ints({0x10000000, 0, 0})))},
		HostileCase{"BitmapThatIsNotThere",
			WithCalls(Call(kDrawBitmap, Ints({0, 0, 0, 0, 0, 0, 0, 0, 0})))},
		HostileCase{"PictureThatIsNotThere", WithCalls(Call(kDrawPicture, Ints({3, 0, 0})))},
		HostileCase{"HugeBitmap",
			Joined(Ints({2, 0, 0, 1}),
				Joined(Ints({0, 0, 0x4f000000, 0x4f000000}), Ints({0x0008, 16, 0, 0, 0})))},
		HostileCase{"BitmapRowsTooShort",
			Joined(Ints({2, 0, 0, 1}), Joined(Ints({0, 0, 0x40800000, 0}), Ints({0x0008, 4})))},
		HostileCase{"BitmapOfAnUnknownSpace",
			Joined(Ints({2, 0, 0, 1}), Joined(Ints({0, 0, 0, 0}), Ints({0x7777, 4, 0})))},
		HostileCase{"BitmapDeclaringMoreRowsThanThereAre",
			Joined(Ints({2, 0, 0, 1}), Joined(Ints({0, 0, 0, 0x46000000}), Ints({0x0008, 4, 0})))}),
	[](const auto& info) { return std::string(info.param.name); });

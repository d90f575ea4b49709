// Fonts and text: faces, metrics, widths, and how text drawing mixes coverage in each mode.
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <render/GlyphCache.h>
#include <render/Palette.h>
#include <render/Utf8.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

class GlyphCacheTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPlain = fCache.Standard(StandardFace::kPlain);
		ASSERT_NE(fPlain, kNoFace) << "DejaVu Sans is not installed";
	}

	// Draws `text` at (x, y) into `surface` through a clip of the whole surface.
	float Draw(Surface& surface, const DrawState& state, const char* text, float x = 2,
		float y = 14, float size = 13)
	{
		ClipList clip(surface.Bounds());
		return fCache.DrawString(surface, clip, state, fPlain, size, x, y, text, -1);
	}

	GlyphCache& fCache = GlyphCache::Default();
	FaceId fPlain = kNoFace;
};

bool IsBetween(rgb_color color, rgb_color from, rgb_color to)
{
	auto between = [](int32 value, int32 a, int32 b) {
		return value >= std::min(a, b) && value <= std::max(a, b);
	};
	return between(color.red, from.red, to.red) && between(color.green, from.green, to.green) &&
		between(color.blue, from.blue, to.blue);
}

} // namespace

TEST_F(GlyphCacheTest, FindsTheStandardFaces)
{
	EXPECT_EQ(fCache.FamilyName(fPlain), "DejaVu Sans");
	FaceId bold = fCache.Standard(StandardFace::kBold);
	FaceId fixed = fCache.Standard(StandardFace::kFixed);
	ASSERT_NE(bold, kNoFace);
	ASSERT_NE(fixed, kNoFace);
	EXPECT_NE(bold, fPlain);
	EXPECT_EQ(fCache.StyleName(bold), "Bold");
	EXPECT_EQ(fCache.FamilyName(fixed), "DejaVu Sans Mono");
	EXPECT_EQ(fCache.Standard(StandardFace::kPlain), fPlain);

	FaceId found;
	ASSERT_EQ(fCache.FindFace("dejavu sans", "bold", &found), B_OK);
	EXPECT_EQ(found, bold);
	// A fixed face gives every character the same advance.
	EXPECT_FLOAT_EQ(fCache.CharAdvance(fixed, 12, 'i'), fCache.CharAdvance(fixed, 12, 'W'));
}

TEST_F(GlyphCacheTest, FamiliesAndStylesThatAreNotInstalledAreNotFound)
{
	FaceId face = 77;
	EXPECT_EQ(fCache.FindFace("No Such Family At All", nullptr, &face), B_NAME_NOT_FOUND);
	EXPECT_EQ(fCache.FindFace("DejaVu Sans", "Wobbly", &face), B_NAME_NOT_FOUND);
	EXPECT_EQ(fCache.FindFace(nullptr, nullptr, &face), B_BAD_VALUE);
	EXPECT_EQ(fCache.FindFace("", nullptr, &face), B_BAD_VALUE);
	EXPECT_EQ(face, 77);
	EXPECT_EQ(fCache.FamilyName(12345), "");
	EXPECT_FLOAT_EQ(fCache.StringWidth(12345, 10, "abc", -1), 0);
}

TEST_F(GlyphCacheTest, MetricsComeFromTheDesignAndScale)
{
	FontMetrics ten = fCache.Metrics(fPlain, 10);
	FontMetrics twenty = fCache.Metrics(fPlain, 20);
	// DejaVu Sans: ascender 1901, descender -483 of 2048 units.
	EXPECT_NEAR(ten.ascent, 10 * 1901 / 2048.0, 1e-4);
	EXPECT_NEAR(ten.descent, 10 * 483 / 2048.0, 1e-4);
	EXPECT_GE(ten.leading, 0);
	EXPECT_NEAR(twenty.ascent, 2 * ten.ascent, 1e-4);
	EXPECT_NEAR(twenty.descent, 2 * ten.descent, 1e-4);
	EXPECT_FLOAT_EQ(fCache.Metrics(fPlain, 0).ascent, 0);
	EXPECT_FLOAT_EQ(fCache.Metrics(fPlain, -3).ascent, 0);
}

TEST_F(GlyphCacheTest, WidthsAreUnhintedSumsThatScaleWithTheSize)
{
	const char* text = "Wednesday 17";
	float ten = fCache.StringWidth(fPlain, 10, text, -1);
	EXPECT_NEAR(fCache.StringWidth(fPlain, 20, text, -1), 2 * ten, 1e-3);
	EXPECT_NEAR(fCache.StringWidth(fPlain, 10.5f, text, -1), 1.05f * ten, 1e-3);
	EXPECT_NE(ten, std::floor(ten));
	float sum = 0;
	for (const char* c = text; *c != '\0'; c++)
		sum += fCache.CharAdvance(fPlain, 10, uint32(*c));
	EXPECT_FLOAT_EQ(ten, sum);
	EXPECT_FLOAT_EQ(
		fCache.StringWidth(fPlain, 10, text, 3), fCache.StringWidth(fPlain, 10, "Wed", -1));
	EXPECT_FLOAT_EQ(fCache.StringWidth(fPlain, 10, "", -1), 0);
	EXPECT_FLOAT_EQ(fCache.StringWidth(fPlain, 10, nullptr, 5), 0);
}

TEST_F(GlyphCacheTest, StringWidthEqualsTheAdvanceDrawStringReturns)
{
	const char* texts[] = {
		"Monday", "L\xc3\xb8rdag", "S\xc3\xb8ndag 31", "iiii WWWW", "\xff\xfe!", "tab\there", ""};
	const float sizes[] = {10, 13, 14, 10.3f, 57.25f};
	Surface surface(200, 80, B_RGB32);
	for (const char* text : texts) {
		for (float size : sizes) {
			float drawn = Draw(surface, DrawState(), text, 3.7f, 50, size);
			EXPECT_EQ(drawn, fCache.StringWidth(fPlain, size, text, -1)) << text << " at " << size;
		}
	}
	// Off the surface or clipped away, the advance is the same.
	ClipList nothing;
	EXPECT_EQ(fCache.DrawString(surface, nothing, DrawState(), fPlain, 13, 5, 5, "Friday", -1),
		fCache.StringWidth(fPlain, 13, "Friday", -1));
	EXPECT_EQ(Draw(surface, DrawState(), "Friday", -500, -500),
		fCache.StringWidth(fPlain, 13, "Friday", -1));
}

TEST_F(GlyphCacheTest, CopyModeMixesTheHighColourTowardTheLowColour)
{
	// The surface is white, but the low colour (red) stands for the background.
	Surface surface = FilledSurface(60, 30, B_RGB32, kWhite);
	DrawState state;
	state.lowColor = make_color(255, 0, 0);
	Draw(surface, state, "Sa", 2, 24, 24);
	int32 partial = 0;
	int32 full = 0;
	for (int32 y = 0; y < 30; y++) {
		for (int32 x = 0; x < 60; x++) {
			rgb_color color = surface.ColorAt(x, y);
			if (SameColor(color, kWhite))
				continue;
			EXPECT_TRUE(IsBetween(color, state.lowColor, kBlack)) << Describe(color);
			EXPECT_EQ(color.green, color.blue);
			full += SameColor(color, kBlack) ? 1 : 0;
			partial += color.red > 0 && color.red < 255 ? 1 : 0;
		}
	}
	EXPECT_GT(full, 5);
	EXPECT_GT(partial, 5);
}

TEST_F(GlyphCacheTest, OverModeMixesOverThePixelsThatAreThere)
{
	Surface surface = FilledSurface(60, 20, B_RGB32, kWhite);
	DrawState state;
	state.mode = B_OP_OVER;
	state.lowColor = make_color(255, 0, 0);
	Draw(surface, state, "Sa");
	int32 partial = 0;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 60; x++) {
			rgb_color color = surface.ColorAt(x, y);
			EXPECT_TRUE(color.red == color.green && color.green == color.blue) << Describe(color);
			partial += color.red > 0 && color.red < 255 ? 1 : 0;
		}
	}
	EXPECT_GT(partial, 5);
	EXPECT_GT(CountOtherThan(surface, kWhite), 20);
}

TEST_F(GlyphCacheTest, AlphaModeWeighsCoverageByTheHighColoursAlpha)
{
	Surface surface = FilledSurface(60, 20, B_RGB32, kWhite);
	DrawState state;
	state.mode = B_OP_ALPHA;
	state.highColor = make_color(0, 0, 0, 128);
	Draw(surface, state, "Sa");
	int32 darkest = 255;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 60; x++)
			darkest = std::min<int32>(darkest, surface.ColorAt(x, y).red);
	}
	EXPECT_EQ(darkest, 127);
}

TEST_F(GlyphCacheTest, TextIntoCmap8StoresPaletteIndices)
{
	Surface surface = FilledSurface(60, 20, B_CMAP8, make_color(219, 219, 219));
	DrawState state;
	state.lowColor = make_color(219, 219, 219);
	Draw(surface, state, "Sa");
	const Palette& palette = Palette::System();
	bool black = false;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 60; x++) {
			rgb_color color = surface.ColorAt(x, y);
			EXPECT_NE(surface.Bits()[y * surface.BytesPerRow() + x], Palette::kTransparentIndex);
			black = black || surface.Bits()[y * surface.BytesPerRow() + x] == 0;
			EXPECT_TRUE(
				IsBetween(color, palette.ColorAt(palette.IndexFor(state.lowColor)), kBlack));
		}
	}
	EXPECT_TRUE(black);
}

TEST_F(GlyphCacheTest, NonAsciiLettersDrawTheirOwnInk)
{
	EXPECT_TRUE(fCache.HasGlyph(fPlain, 0xf8));
	Surface oSlash = FilledSurface(20, 20, B_RGB32, kWhite);
	Draw(oSlash, DrawState(), "\xc3\xb8");
	Surface plainO = FilledSurface(20, 20, B_RGB32, kWhite);
	Draw(plainO, DrawState(), "o");
	EXPECT_GT(CountOtherThan(oSlash, kWhite), 10);
	EXPECT_NE(Picture(oSlash, kWhite), Picture(plainO, kWhite));
}

TEST_F(GlyphCacheTest, InvalidBytesDrawReplacementsAndNeverStopTheText)
{
	Surface surface = FilledSurface(120, 20, B_RGB32, kWhite);
	const char text[] = "a\xff\xc3\xe2\x82 b";
	float advance = Draw(surface, DrawState(), text);
	EXPECT_GT(advance, fCache.StringWidth(fPlain, 13, "a b", -1));
	EXPECT_GT(CountOtherThan(surface, kWhite), 20);
	// A cut sequence at the very end of the given length reads no further.
	const char cut[] = {'x', '\xe2', '\x82'};
	EXPECT_GT(fCache.StringWidth(fPlain, 13, cut, 3), fCache.StringWidth(fPlain, 13, "x", -1));
}

TEST_F(GlyphCacheTest, ControlCharactersHaveNoInkAndNoAdvance)
{
	EXPECT_FLOAT_EQ(
		fCache.StringWidth(fPlain, 13, "a\n\t\rb", -1), fCache.StringWidth(fPlain, 13, "ab", -1));
	Surface surface = FilledSurface(40, 20, B_RGB32, kWhite);
	Draw(surface, DrawState(), "\n\t\x7f");
	EXPECT_EQ(CountOtherThan(surface, kWhite), 0);
}

TEST_F(GlyphCacheTest, GlyphOriginsRoundToWholePixels)
{
	Surface at10 = FilledSurface(30, 20, B_RGB32, kWhite);
	Draw(at10, DrawState(), "l", 10);
	Surface at104 = FilledSurface(30, 20, B_RGB32, kWhite);
	Draw(at104, DrawState(), "l", 10.4f, 14.3f);
	EXPECT_EQ(Picture(at104, kWhite), Picture(at10, kWhite));
	Surface at106 = FilledSurface(30, 20, B_RGB32, kWhite);
	Draw(at106, DrawState(), "l", 10.6f);
	Surface at11 = FilledSurface(30, 20, B_RGB32, kWhite);
	Draw(at11, DrawState(), "l", 11);
	EXPECT_EQ(Picture(at106, kWhite), Picture(at11, kWhite));
	EXPECT_NE(Picture(at11, kWhite), Picture(at10, kWhite));
}

TEST_F(GlyphCacheTest, TextStandsOnTheBaseline)
{
	Surface surface = FilledSurface(30, 30, B_RGB32, kWhite);
	Draw(surface, DrawState(), "H", 2, 20, 13);
	int32 top = 30;
	int32 bottom = -1;
	for (int32 y = 0; y < 30; y++) {
		for (int32 x = 0; x < 30; x++) {
			if (!SameColor(surface.ColorAt(x, y), kWhite)) {
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
		}
	}
	// The H is 0.729 em tall and stands on the baseline: its last row is the one above it.
	EXPECT_EQ(bottom, 19);
	EXPECT_EQ(top, 20 - int32(std::ceil(13 * 0.729)));
}

TEST_F(GlyphCacheTest, TextStaysInsideTheClip)
{
	Surface surface = FilledSurface(60, 20, B_RGB32, kWhite);
	ClipList clip(IntRect(5, 0, 12, 19));
	clip.Include(IntRect(20, 8, 59, 10));
	fCache.DrawString(surface, clip, DrawState(), fPlain, 13, 2, 14, "Wednesday", -1);
	int32 inside = 0;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 60; x++) {
			bool ink = !SameColor(surface.ColorAt(x, y), kWhite);
			if (!clip.Contains(x, y)) {
				EXPECT_FALSE(ink) << "at " << x << ", " << y;
			}
			inside += ink ? 1 : 0;
		}
	}
	EXPECT_GT(inside, 10);
}

// Text in each mode comes out the same whichever way the glyph cache and the blender take: whole
// glyph rows at once through one clip rectangle, pixel runs through a clip of one-pixel columns,
// and after the glyphs were drawn in more colour pairs than they keep pixels for.
struct TextPathCase {
	drawing_mode mode;
	color_space space;
};

class GlyphCacheTextPathTest : public GlyphCacheTest,
							   public ::testing::WithParamInterface<TextPathCase> {
protected:
	// Draws the test's text over a grey with a light red background into a fresh surface, once
	// through each clip.
	Surface Drawn(std::initializer_list<const ClipList*> clips, rgb_color low)
	{
		Surface surface = FilledSurface(90, 24, GetParam().space, make_color(200, 210, 220));
		DrawState state;
		state.mode = GetParam().mode;
		state.highColor = make_color(20, 40, 160, 200);
		state.lowColor = low;
		for (const ClipList* clip : clips)
			fCache.DrawString(surface, *clip, state, fPlain, 13, 1.3f, 17, "Wednesday 29", -1);
		return surface;
	}

	static bool SameBits(const Surface& a, const Surface& b)
	{
		return a.BitsLength() == b.BitsLength() && memcmp(a.Bits(), b.Bits(), a.BitsLength()) == 0;
	}
};

TEST_P(GlyphCacheTextPathTest, EveryPathGivesTheSamePixels)
{
	const rgb_color low = make_color(250, 200, 200);
	const ClipList whole(IntRect(0, 0, 89, 23));
	const Surface reference = Drawn({&whole}, low);
	EXPECT_GT(CountOtherThan(reference, make_color(200, 210, 220)), 50);

	// The even columns, then the odd ones: every pixel is painted once, through clips of many
	// rectangles.
	ClipList even;
	ClipList odd;
	for (int32 x = 0; x < 90; x++)
		(x % 2 == 0 ? even : odd).Include(IntRect(x, 0, x, 23));
	ASSERT_EQ(even.CountRects(), 45);
	EXPECT_TRUE(SameBits(Drawn({&even, &odd}, low), reference));

	for (int32 i = 0; i < 10; i++)
		Drawn({&whole}, make_color(uint8(10 * i), 100, 50));
	EXPECT_TRUE(SameBits(Drawn({&whole}, low), reference));
}

INSTANTIATE_TEST_SUITE_P(ModesAndSpaces, GlyphCacheTextPathTest,
	::testing::Values(TextPathCase{B_OP_COPY, B_RGB32}, TextPathCase{B_OP_COPY, B_RGBA32},
		TextPathCase{B_OP_COPY, B_CMAP8}, TextPathCase{B_OP_OVER, B_RGB32},
		TextPathCase{B_OP_ALPHA, B_RGBA32}, TextPathCase{B_OP_BLEND, B_RGB32}));

// A short string drawn in copy mode on a 32-bit surface is kept laid out as one piece. Its
// pixels must be those of its glyphs drawn one by one, overlapping ink included, the first time
// and when the kept piece is drawn again. Text too long to keep is drawn glyph by glyph, so the
// same text padded with spaces, which have no ink, gives the reference.
TEST_F(GlyphCacheTest, TextKeptInOnePieceDrawsAsItsGlyphsOneByOne)
{
	struct Case {
		const char* text;
		float x;
		float size;
	};
	const Case cases[] = {
		{"Wednesday", 2, 13},
		{"fjord Tj ff", 1.3f, 13},
		{"L\xc3\xb8rdag, S\xc3\xb8ndag", 7.49f, 13},
		{"fj\"j/j", 0.5f, 30},
		// Ink of neighbours that overlaps, where the later glyph's coverage wins.
		{"TT ff fy", 0.25f, 13},
		{"TT ff fy", 0.5f, 30},
	};
	const std::string padding(40, ' ');
	ClipList clip(IntRect(0, 0, 44, 39));
	clip.Include(IntRect(50, 4, 159, 39));
	DrawState state;
	state.highColor = make_color(20, 40, 160);
	state.lowColor = make_color(250, 230, 200);
	for (const Case& test : cases) {
		SCOPED_TRACE(test.text);
		Surface oneByOne = FilledSurface(160, 40, B_RGB32, kWhite);
		const std::string padded = test.text + padding;
		fCache.DrawString(oneByOne, clip, state, fPlain, test.size, test.x, 30, padded.c_str(), -1);
		// Drawn glyph by glyph, then laid out and kept, then drawn from the kept piece.
		for (int32 time = 0; time < 3; time++) {
			Surface whole = FilledSurface(160, 40, B_RGB32, kWhite);
			EXPECT_EQ(
				fCache.DrawString(whole, clip, state, fPlain, test.size, test.x, 30, test.text, -1),
				fCache.StringWidth(fPlain, test.size, test.text, -1));
			EXPECT_EQ(Picture(whole, kWhite), Picture(oneByOne, kWhite));
			EXPECT_EQ(memcmp(whole.Bits(), oneByOne.Bits(), whole.BitsLength()), 0);
		}
	}
}

TEST_F(GlyphCacheTest, EdgesAreSideBearingsAsFractionsOfTheEm)
{
	GlyphEdges l = fCache.Edges(fPlain, 'l');
	// DejaVu Sans 'l': left side bearing 193, ink 184 wide, advance 569 of 2048 units.
	EXPECT_NEAR(l.left, 193 / 2048.0, 1e-6);
	EXPECT_NEAR(l.right, (193 + 184 - 569) / 2048.0, 1e-6);
	GlyphEdges space = fCache.Edges(fPlain, ' ');
	EXPECT_FLOAT_EQ(space.left, 0);
	EXPECT_FLOAT_EQ(space.right, 0);
}

// A cache of its own with a small byte limit, so that it must evict.
class GlyphCacheLimits : public ::testing::Test {
protected:
	void SetUp() override
	{
		face = cache.Standard(StandardFace::kPlain);
		ASSERT_NE(face, kNoFace);
	}

	GlyphCache cache{64 * 1024};
	FaceId face = kNoFace;
};

TEST_F(GlyphCacheLimits, TheCacheKeepsToItsByteLimit)
{
	Surface surface(300, 120, B_RGB32);
	ClipList clip(surface.Bounds());
	const char* text = "The quick brown fox jumps over the lazy dog 0123456789";
	Surface reference = FilledSurface(300, 120, B_RGB32, kWhite);
	cache.DrawString(reference, clip, DrawState(), face, 40, 0, 60, text, -1);
	for (int32 size = 10; size < 60; size += 3) {
		cache.DrawString(surface, clip, DrawState(), face, float(size), 0, 60, text, -1);
		// One glyph may stand above the limit: the one being drawn is never evicted.
		EXPECT_LE(cache.CachedBytes(), cache.ByteLimit() + 60 * 60 + 256);
	}
	// Evicted glyphs come back the same.
	Surface again = FilledSurface(300, 120, B_RGB32, kWhite);
	cache.DrawString(again, clip, DrawState(), face, 40, 0, 60, text, -1);
	EXPECT_EQ(Picture(again, kWhite), Picture(reference, kWhite));
}

// Strings kept in one piece count against the limit too, and come back the same once evicted.
TEST_F(GlyphCacheLimits, TextKeptInOnePieceKeepsToTheByteLimit)
{
	Surface surface(200, 40, B_RGB32);
	ClipList clip(surface.Bounds());
	Surface first = FilledSurface(200, 40, B_RGB32, kWhite);
	cache.DrawString(first, clip, DrawState(), face, 30, 3, 30, "row 0", -1);
	// The same glyphs at another pen x: only the new piece adds bytes. A string is kept in one
	// piece when it is drawn a second time.
	cache.DrawString(surface, clip, DrawState(), face, 30, 4, 30, "row 0", -1);
	const size_t before = cache.CachedBytes();
	cache.DrawString(surface, clip, DrawState(), face, 30, 4, 30, "row 0", -1);
	EXPECT_GT(cache.CachedBytes(), before + 50 * 20);
	for (int32 row = 1; row < 300; row++) {
		const std::string text = "row " + std::to_string(row);
		for (int32 time = 0; time < 2; time++) {
			cache.DrawString(surface, clip, DrawState(), face, 30, 3, 30, text.c_str(), -1);
			// The piece drawn last stays, whatever its size: about 100 x 30 pixels here.
			EXPECT_LE(cache.CachedBytes(), cache.ByteLimit() + 100 * 30 * 9 + 256);
		}
	}
	Surface again = FilledSurface(200, 40, B_RGB32, kWhite);
	cache.DrawString(again, clip, DrawState(), face, 30, 3, 30, "row 0", -1);
	EXPECT_EQ(Picture(again, kWhite), Picture(first, kWhite));
}

TEST(GlyphCacheThreads, WindowThreadsShareOneCache)
{
	// A small cache, so that the threads render and evict glyphs under each other.
	GlyphCache cache(16 * 1024);
	FaceId face = cache.Standard(StandardFace::kPlain);
	ASSERT_NE(face, kNoFace);
	const char* texts[] = {
		"Mandag Tirsdag", "Onsdag Torsdag", "Fredag L\xc3\xb8rdag", "S\xc3\xb8ndag 1 2 3"};
	constexpr int32 kThreads = 4;
	std::vector<std::string> expected;
	for (int32 i = 0; i < kThreads; i++) {
		Surface surface = FilledSurface(160, 24, B_RGB32, kWhite);
		ClipList clip(surface.Bounds());
		cache.DrawString(surface, clip, DrawState(), face, 12.0f + i, 1, 18, texts[i], -1);
		expected.push_back(Picture(surface, kWhite));
	}
	std::vector<std::string> drawn(kThreads);
	std::vector<std::thread> threads;
	for (int32 i = 0; i < kThreads; i++) {
		threads.emplace_back([&, i] {
			for (int32 round = 0; round < 20; round++) {
				Surface surface = FilledSurface(160, 24, B_RGB32, kWhite);
				ClipList clip(surface.Bounds());
				cache.DrawString(surface, clip, DrawState(), face, 12.0f + i, 1, 18, texts[i], -1);
				cache.StringWidth(face, 12.0f + i, texts[(i + 1) % kThreads], -1);
				drawn[i] = Picture(surface, kWhite);
				if (drawn[i] != expected[i])
					return;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int32 i = 0; i < kThreads; i++)
		EXPECT_EQ(drawn[i], expected[i]) << "thread " << i;
}

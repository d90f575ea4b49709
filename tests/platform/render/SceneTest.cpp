// A scene of every kind of drawing, written as render-scene.png beside the build for a person to
// look at, with a few of its pixels pinned.
#include <string>

#include <gtest/gtest.h>

#include <render/GlyphCache.h>
#include <render/PngFile.h>
#include <render/Rasterizer.h>

#include "RenderTesting.h"

using namespace saffron::render;
using namespace saffron::render::testing;

namespace {

constexpr rgb_color kDarkerGray = {200, 200, 200, 255};
constexpr rgb_color kGray = {219, 219, 219, 255};
constexpr rgb_color kLightGray = {230, 230, 230, 255};
constexpr rgb_color kDarkRed = {218, 59, 14, 255};
constexpr rgb_color kLightBlue = {49, 182, 219, 255};

struct Painter {
	Surface& surface;
	ClipList clip;
	DrawState state;

	explicit Painter(Surface& target) :
		surface(target),
		clip(target.Bounds())
	{
	}

	Rasterizer With(rgb_color high, drawing_mode mode = B_OP_COPY)
	{
		state.highColor = high;
		state.mode = mode;
		return Rasterizer(surface, clip, state);
	}

	void Text(FaceId face, float size, float x, float y, const char* text, rgb_color high,
		drawing_mode mode)
	{
		state.highColor = high;
		state.mode = mode;
		GlyphCache::Default().DrawString(surface, clip, state, face, size, x, y, text, -1);
	}
};

// A calendar box as the calendar draws it: fill, raised frame, today mark, number.
void DrawBox(Painter& painter, BRect box, int32 day, bool selected, bool today)
{
	FaceId plain = GlyphCache::Default().Standard(StandardFace::kPlain);
	painter.state.lowColor = kDarkerGray;
	painter.With(kDarkerGray).FillRect(box);
	rgb_color lightEdges = selected ? kBlack : kLightGray;
	rgb_color darkEdges = selected ? kLightGray : kBlack;
	painter.With(lightEdges).StrokeLine(box.LeftTop(), box.LeftBottom());
	painter.With(lightEdges).StrokeLine(box.LeftTop(), BPoint(box.right - 1, box.top));
	painter.With(darkEdges).StrokeLine(BPoint(box.left + 1, box.bottom), box.RightBottom());
	painter.With(darkEdges).StrokeLine(BPoint(box.right, box.top + 1), box.RightBottom());
	if (today)
		painter.With(kDarkRed).StrokeRect(box.InsetByCopy(1, 1));
	std::string number = std::to_string(day);
	painter.Text(plain, 14, box.left + 7, box.top + 15, number.c_str(), kBlack, B_OP_COPY);
}

} // namespace

TEST(SceneTest, DrawsASceneOfEveryKind)
{
	GlyphCache& glyphs = GlyphCache::Default();
	FaceId plain = glyphs.Standard(StandardFace::kPlain);
	FaceId bold = glyphs.Standard(StandardFace::kBold);
	FaceId fixed = glyphs.Standard(StandardFace::kFixed);
	ASSERT_NE(plain, kNoFace);

	Surface surface = FilledSurface(400, 300, B_RGB32, kWhite);
	Painter painter(surface);

	// A row of calendar boxes under a row of day names.
	painter.With(kGray).FillRect(BRect(0, 0, 399, 19));
	painter.state.lowColor = kGray;
	const char* names[] = {"Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag"};
	for (int32 k = 0; k < 5; k++)
		painter.Text(plain, 13, 80 * k + 2, 17, names[k], kBlack, B_OP_COPY);
	for (int32 k = 0; k < 5; k++)
		DrawBox(painter, BRect(80 * k, 20, 80 * k + 79, 99), k + 1, k == 1, k == 3);

	// Shapes.
	painter.With(kLightBlue).FillEllipse(BRect(10, 110, 89, 169));
	painter.With(kBlack).StrokeEllipse(BRect(100, 110, 159, 169));
	painter.With(kDarkRed).FillRoundRect(BRect(170, 110, 259, 169), 12, 9);
	painter.With(kBlack).StrokeRoundRect(BRect(170, 110, 259, 169), 12, 9);
	painter.With(kBlack).StrokeLine(BPoint(270, 110), BPoint(390, 169));
	painter.With(kBlack).StrokeLine(BPoint(270, 169), BPoint(290, 110));
	painter.state.fillPattern = B_MIXED_COLORS;
	painter.state.lowColor = kWhite;
	painter.With(kBlack).FillRect(BRect(300, 110, 330, 140));
	painter.state.fillPattern = B_SOLID_HIGH;
	painter.With(kWhite, B_OP_INVERT).FillRect(BRect(340, 110, 390, 140));

	// A help bubble over a striped background, in alpha mode.
	for (int32 x = 0; x < 200; x += 8)
		painter.With(x % 16 == 0 ? kLightBlue : kDarkerGray).FillRect(BRect(x, 180, x + 7, 215));
	BRect bubble(20, 185, 150, 201);
	painter.With(make_color(0, 0, 0, 20), B_OP_ALPHA)
		.FillRoundRect(bubble.OffsetByCopy(1, 1), 5, 5);
	painter.With(make_color(255, 255, 255, 180), B_OP_ALPHA).FillRoundRect(bubble, 4, 3);
	painter.With(make_color(255, 255, 255, 220), B_OP_ALPHA)
		.StrokeRoundRect(BRect(21, 186, 149, 200), 4, 3);
	painter.With(make_color(0, 0, 0, 150), B_OP_ALPHA).StrokeRoundRect(bubble, 4, 3);
	painter.Text(plain, 10, 25, 185 + 2 + glyphs.Metrics(plain, 10).ascent,
		"Help: the bubble's text", kBlack, B_OP_ALPHA);

	// Text in the other faces and modes.
	painter.Text(bold, 16, 220, 200, "Bold L\xc3\xb8rdag", kBlack, B_OP_OVER);
	painter.Text(fixed, 12, 10, 240, "fixed 0123456789 \xff invalid", kBlack, B_OP_COPY);
	painter.Text(plain, 24, 10, 280, "Over S\xc3\xb8ndag", kDarkRed, B_OP_OVER);

	std::string path = std::string(SAFFRON_BINARY_DIR) + "/render-scene.png";
	ASSERT_EQ(PngFile::Write(surface, path.c_str(), PngFile::Channels::kRgb), B_OK);

	// The selected box is sunken: black left edge; the others raised: light left edge.
	EXPECT_TRUE(IsColor(surface.ColorAt(80, 50), kBlack));
	EXPECT_TRUE(IsColor(surface.ColorAt(0, 50), kLightGray));
	EXPECT_TRUE(IsColor(surface.ColorAt(79, 50), kBlack));
	// Today's mark lies one pixel inside the frame.
	EXPECT_TRUE(IsColor(surface.ColorAt(241, 60), kDarkRed));
	EXPECT_TRUE(IsColor(surface.ColorAt(242, 60), kDarkerGray));
	// Inverted white is black; the bubble's body lightens the stripes under it.
	EXPECT_TRUE(IsColor(surface.ColorAt(360, 120), kBlack));
	rgb_color body = surface.ColorAt(100, 198);
	EXPECT_GT(body.red, kLightBlue.red);

	Surface read;
	ASSERT_EQ(PngFile::Read(path.c_str(), read), B_OK);
	EXPECT_TRUE(IsColor(read.ColorAt(241, 60), kDarkRed));
}

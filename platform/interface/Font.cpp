// Fonts: faces and sizes, measured through the glyph cache.
#include "Font.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "render/GlyphCache.h"
#include "render/Utf8.h"

using saffron::render::GlyphCache;
using saffron::render::StandardFace;

namespace saffron {

// The three fonts every application starts from; points are pixels, so be_plain_font is 10 px.
// They are constants, made before any code runs: their face ids name a standard face, looked
// up in the glyph cache (and so in fontconfig) only when a font is first measured or drawn.
struct StandardFonts {
	static constexpr float kSize = 10;
	static constexpr int32 kPlainFace = -2;
	static constexpr int32 kBoldFace = -3;
	static constexpr int32 kFixedFace = -4;

	static const BFont plain;
	static const BFont bold;
	static const BFont fixed;

	// The glyph cache's id for `face`, which may name a standard face.
	static int32 Resolve(int32 face)
	{
		switch (face) {
		case kPlainFace:
			return GlyphCache::Default().Standard(StandardFace::kPlain);
		case kBoldFace:
			return GlyphCache::Default().Standard(StandardFace::kBold);
		case kFixedFace:
			return GlyphCache::Default().Standard(StandardFace::kFixed);
		default:
			return face;
		}
	}
};

constinit const BFont StandardFonts::plain{kPlainFace, kSize};
constinit const BFont StandardFonts::bold{kBoldFace, kSize};
constinit const BFont StandardFonts::fixed{kFixedFace, kSize};

} // namespace saffron

const BFont* be_plain_font = &saffron::StandardFonts::plain;
const BFont* be_bold_font = &saffron::StandardFonts::bold;
const BFont* be_fixed_font = &saffron::StandardFonts::fixed;

namespace {

void CopyName(const std::string& name, char* out, size_t capacity)
{
	snprintf(out, capacity, "%s", name.c_str());
}

} // namespace

BFont::BFont() :
	BFont(saffron::StandardFonts::plain)
{
}

BFont::BFont(const BFont* font) :
	BFont(font != nullptr ? *font : saffron::StandardFonts::plain)
{
}

int32 BFont::FaceId() const
{
	return saffron::StandardFonts::Resolve(fFaceId);
}

status_t BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	saffron::render::FaceId face = saffron::render::kNoFace;
	const status_t status = GlyphCache::Default().FindFace(family, style, &face);
	if (status != B_OK)
		return status;
	fFaceId = face;
	return B_OK;
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	GlyphCache& cache = GlyphCache::Default();
	if (family != nullptr)
		CopyName(cache.FamilyName(FaceId()), *family, sizeof(font_family));
	if (style != nullptr)
		CopyName(cache.StyleName(FaceId()), *style, sizeof(font_style));
}

void BFont::SetSize(float size)
{
	// A size that is not a positive number would measure and draw nothing sensible.
	if (size > 0)
		fSize = size;
}

void BFont::SetFace(uint16 face)
{
	GlyphCache& cache = GlyphCache::Default();
	const std::string family = cache.FamilyName(FaceId());
	const bool bold = (face & B_BOLD_FACE) != 0;
	const bool italic = (face & B_ITALIC_FACE) != 0;
	// DejaVu names its slanted faces Oblique; other families say Italic.
	const char* const candidates[2][2][2] = {
		{{"", "Book"}, {"Oblique", "Italic"}},
		{{"Bold", "Bold"}, {"Bold Oblique", "Bold Italic"}},
	};
	for (const char* style : candidates[bold][italic]) {
		saffron::render::FaceId found = saffron::render::kNoFace;
		if (cache.FindFace(family.c_str(), style, &found) == B_OK) {
			fFaceId = found;
			break;
		}
	}
	fFace = face;
}

void BFont::GetHeight(font_height* height) const
{
	if (height == nullptr)
		return;
	const saffron::render::FontMetrics metrics = GlyphCache::Default().Metrics(FaceId(), fSize);
	height->ascent = metrics.ascent;
	height->descent = metrics.descent;
	height->leading = metrics.leading;
}

float BFont::StringWidth(const char* text) const
{
	return StringWidth(text, -1);
}

float BFont::StringWidth(const char* text, int32 length) const
{
	if (text == nullptr)
		return 0;
	return GlyphCache::Default().StringWidth(FaceId(), fSize, text, length);
}

void BFont::GetEdges(const char* chars, int32 numChars, edge_info edges[]) const
{
	if (chars == nullptr || edges == nullptr || numChars <= 0)
		return;
	GlyphCache& cache = GlyphCache::Default();
	const char* cursor = chars;
	const char* end = saffron::render::TextEnd(chars, -1);
	for (int32 i = 0; i < numChars; i++) {
		if (cursor >= end) {
			edges[i] = edge_info{0, 0};
			continue;
		}
		const saffron::render::GlyphEdges glyph =
			cache.Edges(FaceId(), saffron::render::NextCodePoint(cursor, end));
		edges[i] = edge_info{glyph.left, glyph.right};
	}
}

bool BFont::operator==(const BFont& other) const
{
	return FaceId() == other.FaceId() && fSize == other.fSize && fShear == other.fShear &&
		fRotation == other.fRotation && fSpacing == other.fSpacing && fFace == other.fFace &&
		fFlags == other.fFlags;
}

void BFont::PrintToStream() const
{
	font_family family;
	font_style style;
	GetFamilyAndStyle(&family, &style);
	printf("BFont(family: %s, style: %s, size: %.1f)\n", family, style, fSize);
}

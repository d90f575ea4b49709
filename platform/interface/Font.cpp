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

// The three fonts every application starts from. Points are pixels: be_plain_font is 10 px.
struct StandardFonts {
	static constexpr float kSize = 10;

	BFont plain{GlyphCache::Default().Standard(StandardFace::kPlain), kSize};
	BFont bold{GlyphCache::Default().Standard(StandardFace::kBold), kSize};
	BFont fixed{GlyphCache::Default().Standard(StandardFace::kFixed), kSize};

	static StandardFonts& Get()
	{
		static StandardFonts sFonts;
		return sFonts;
	}
};

} // namespace saffron

const BFont* be_plain_font = &saffron::StandardFonts::Get().plain;
const BFont* be_bold_font = &saffron::StandardFonts::Get().bold;
const BFont* be_fixed_font = &saffron::StandardFonts::Get().fixed;

namespace {

void CopyName(const std::string& name, char* out, size_t capacity)
{
	snprintf(out, capacity, "%s", name.c_str());
}

} // namespace

BFont::BFont(int32 faceId, float size) :
	fFaceId(faceId),
	fSize(size),
	fShear(90),
	fRotation(0),
	fSpacing(B_BITMAP_SPACING),
	fFace(B_REGULAR_FACE),
	fFlags(0)
{
}

BFont::BFont() :
	BFont(saffron::StandardFonts::Get().plain)
{
}

BFont::BFont(const BFont* font) :
	BFont(font != nullptr ? *font : saffron::StandardFonts::Get().plain)
{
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
		CopyName(cache.FamilyName(fFaceId), *family, sizeof(font_family));
	if (style != nullptr)
		CopyName(cache.StyleName(fFaceId), *style, sizeof(font_style));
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
	const std::string family = cache.FamilyName(fFaceId);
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
	const saffron::render::FontMetrics metrics = GlyphCache::Default().Metrics(fFaceId, fSize);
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
	return GlyphCache::Default().StringWidth(fFaceId, fSize, text, length);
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
			cache.Edges(fFaceId, saffron::render::NextCodePoint(cursor, end));
		edges[i] = edge_info{glyph.left, glyph.right};
	}
}

bool BFont::operator==(const BFont& other) const
{
	return fFaceId == other.fFaceId && fSize == other.fSize && fShear == other.fShear &&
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

// Fonts by family: the installed families and styles, and choosing a font by family and face.
#include "Font.h"

#include <cstdio>

#include "render/FontFamilies.h"
#include "render/GlyphCache.h"

using saffron::render::FontFamilies;
using saffron::render::FontFamilyInfo;
using saffron::render::FontStyleInfo;

namespace {

uint16 FaceOf(const FontStyleInfo& style)
{
	uint16 face = 0;
	if (style.bold)
		face |= B_BOLD_FACE;
	if (style.italic)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : uint16(B_REGULAR_FACE);
}

// The style of `family` to draw `face` with: the one whose weight and slant are asked for, the
// plainest such when several are (the shortest name: "Bold" before "Bold Condensed").
const FontStyleInfo* StyleForFace(const FontFamilyInfo& family, uint16 face)
{
	const bool bold = (face & B_BOLD_FACE) != 0;
	const bool italic = (face & B_ITALIC_FACE) != 0;
	const FontStyleInfo* best = nullptr;
	for (const FontStyleInfo& style : family.styles) {
		if (style.bold != bold || style.italic != italic)
			continue;
		if (best == nullptr || style.name.size() < best->name.size())
			best = &style;
	}
	return best;
}

} // namespace

int32 count_font_families()
{
	return FontFamilies::Default().CountFamilies();
}

status_t get_font_family(int32 index, font_family* name, uint32* flags)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	FontFamilyInfo family;
	if (!FontFamilies::Default().FamilyAt(index, &family))
		return B_BAD_VALUE;
	snprintf(*name, sizeof(font_family), "%s", family.name.c_str());
	if (flags != nullptr)
		*flags = family.fixed ? B_IS_FIXED : 0;
	return B_OK;
}

int32 count_font_styles(font_family name)
{
	FontFamilyInfo family;
	if (!FontFamilies::Default().Find(name, &family))
		return B_NAME_NOT_FOUND;
	return static_cast<int32>(family.styles.size());
}

status_t get_font_style(font_family family, int32 index, font_style* name, uint32* flags)
{
	uint16 face = 0;
	return get_font_style(family, index, name, &face, flags);
}

status_t get_font_style(
	font_family family, int32 index, font_style* name, uint16* face, uint32* flags)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	FontFamilyInfo info;
	if (!FontFamilies::Default().Find(family, &info))
		return B_NAME_NOT_FOUND;
	if (index < 0 || index >= static_cast<int32>(info.styles.size()))
		return B_BAD_VALUE;
	const FontStyleInfo& style = info.styles[index];
	snprintf(*name, sizeof(font_style), "%s", style.name.c_str());
	if (face != nullptr)
		*face = FaceOf(style);
	if (flags != nullptr)
		*flags = style.fixed ? B_IS_FIXED : 0;
	return B_OK;
}

bool update_font_families(bool checkOnly)
{
	return FontFamilies::Default().Update();
}

status_t BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	font_family current;
	if (family == nullptr)
		GetFamilyAndStyle(&current, nullptr);
	FontFamilyInfo info;
	if (!FontFamilies::Default().Find(family != nullptr ? family : current, &info))
		return B_NAME_NOT_FOUND;
	const FontStyleInfo* style = StyleForFace(info, face);
	// A family without the face asked for draws in its regular style, marked with the face.
	if (style == nullptr)
		style = StyleForFace(info, B_REGULAR_FACE);
	if (style == nullptr && !info.styles.empty())
		style = &info.styles.front();
	if (style == nullptr)
		return B_NAME_NOT_FOUND;
	saffron::render::FaceId found = saffron::render::kNoFace;
	const status_t status = saffron::render::GlyphCache::Default().FindFace(
		info.name.c_str(), style->name.c_str(), &found);
	if (status != B_OK)
		return status;
	fFaceId = found;
	fFace = face;
	return B_OK;
}

// Faces: fontconfig finds them, FreeType loads, measures and renders them under one lock.
#include "FaceRegistry.h"

#include <cstring>
#include <strings.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace saffron::render {

// Turns a family and style name into an integer id for a loaded face, then gives glyph indices,
// design measurements and coverage for it. A lookup runs from FindFace or Standard through
// _FindFace, where fontconfig picks a file, to _LoadFace, which opens it with FreeType or finds it
// already loaded. The underscored methods expect fLock to be held, since the mutex is not
// recursive. Design and Render share the face's one glyph slot, so both copy their results out
// before unlocking.
FaceInfo::~FaceInfo()
{
	if (ft != nullptr)
		FT_Done_Face(ft);
}

FaceRegistry::FaceRegistry() :
	fInitStatus(B_NO_INIT),
	fLibrary(nullptr),
	fConfig(nullptr),
	fStandard{kUnknownFace, kUnknownFace, kUnknownFace}
{
	FT_Library library;
	if (FT_Init_FreeType(&library) != 0)
		return;
	fLibrary = library;
	fConfig = FcInitLoadConfigAndFonts();
	if (fConfig == nullptr)
		return;
	fInitStatus = B_OK;
}

FaceRegistry::~FaceRegistry()
{
	// Faces must go first: FT_Done_FreeType also destroys faces still open in the library, and the
	// FaceInfo destructors would then release them again.
	fFaces.clear();
	if (fConfig != nullptr)
		FcConfigDestroy(fConfig);
	if (fLibrary != nullptr)
		FT_Done_FreeType(fLibrary);
}

FaceRegistry& FaceRegistry::Default()
{
	static FaceRegistry sDefault;
	return sDefault;
}

status_t FaceRegistry::FindFace(const char* family, const char* style, FaceId* _face)
{
	std::scoped_lock lock(fLock);
	return _FindFace(family, style, _face);
}

FaceId FaceRegistry::Standard(StandardFace which)
{
	static const char* const kFamilies[3] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"};
	static const char* const kStyles[3] = {nullptr, "Bold", nullptr};
	const int32 slot = int32(which);
	// The acquire pairs with the release store below, so a finished lookup is read without the
	// lock. kNoFace counts as finished too.
	FaceId known = fStandard[slot].load(std::memory_order_acquire);
	if (known != kUnknownFace)
		return known;
	std::scoped_lock lock(fLock);
	known = fStandard[slot].load(std::memory_order_relaxed);
	if (known == kUnknownFace) {
		FaceId face;
		// A failure is stored as kNoFace, so a missing font is searched for once, not on every
		// call.
		known = _FindFace(kFamilies[slot], kStyles[slot], &face) == B_OK ? face : kNoFace;
		fStandard[slot].store(known, std::memory_order_release);
	}
	return known;
}

const FaceInfo* FaceRegistry::Face(FaceId id)
{
	std::scoped_lock lock(fLock);
	if (id < 0 || id >= FaceId(fFaces.size()))
		return nullptr;
	return fFaces[id].get();
}

uint32 FaceRegistry::GlyphIndex(const FaceInfo& face, uint32 codePoint)
{
	if (codePoint < 256)
		return face.latin[codePoint];
	std::scoped_lock lock(fLock);
	return FT_Get_Char_Index(face.ft, codePoint);
}

bool FaceRegistry::Design(const FaceInfo& face, uint32 glyphIndex, GlyphDesign& _design)
{
	if (glyphIndex >= uint32(face.glyphCount))
		return false;
	_design = GlyphDesign();
	std::scoped_lock lock(fLock);
	// Unscaled loading gives design units whatever size Render last set. If it fails, the index
	// still counts as present, with zero advance and no ink.
	if (FT_Load_Glyph(
			face.ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
		return true;
	const FT_Glyph_Metrics& metrics = face.ft->glyph->metrics;
	_design.advance = int32(metrics.horiAdvance);
	_design.left = int32(metrics.horiBearingX);
	_design.inkRight = int32(metrics.horiBearingX + metrics.width);
	_design.hasInk = metrics.width > 0 && metrics.height > 0;
	return true;
}

bool FaceRegistry::Render(
	const FaceInfo& face, int32 size64, uint32 glyphIndex, RenderedGlyph& _glyph)
{
	_glyph = RenderedGlyph();
	std::scoped_lock lock(fLock);
	// The size is set only when it differs from the last one. At 72 dpi a point is a pixel, so 12
	// pixels arrive as 768.
	if (face.size64 != size64) {
		if (FT_Set_Char_Size(face.ft, 0, size64, 72, 72) != 0)
			return false;
		face.size64 = size64;
	}
	if (FT_Load_Glyph(face.ft, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
		FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
		return false;
	const FT_GlyphSlot slot = face.ft->glyph;
	const FT_Bitmap& bitmap = slot->bitmap;
	if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr)
		return true;
	_glyph.left = slot->bitmap_left;
	_glyph.top = slot->bitmap_top;
	_glyph.width = int32(bitmap.width);
	_glyph.height = int32(bitmap.rows);
	// Rounds up to a multiple of four: width 5 gives stride 8. The vector starts empty, so resize
	// zeroes the padding.
	_glyph.stride = (_glyph.width + 3) & ~3;
	_glyph.coverage.resize(size_t(_glyph.stride) * _glyph.height);
	const int32 pitch = bitmap.pitch;
	for (int32 row = 0; row < _glyph.height; row++) {
		// With a negative pitch the bottom row comes first in memory, so row 0 of a 10-row glyph
		// is the tenth one stored.
		const uint8* from = pitch >= 0
			? bitmap.buffer + size_t(row) * pitch
			: bitmap.buffer + size_t(_glyph.height - 1 - row) * size_t(-pitch);
		memcpy(_glyph.coverage.data() + size_t(row) * _glyph.stride, from, _glyph.width);
	}
	return true;
}

status_t FaceRegistry::_FindFace(const char* family, const char* style, FaceId* _face)
{
	if (fInitStatus != B_OK)
		return B_NO_INIT;
	if (family == nullptr || family[0] == '\0' || _face == nullptr)
		return B_BAD_VALUE;
	bool anyStyle = style == nullptr || style[0] == '\0';

	FcPattern* pattern = FcPatternCreate();
	if (pattern == nullptr)
		return B_NO_MEMORY;
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
	if (!anyStyle)
		FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
	// Both substitutions must precede FcFontMatch: the first applies the configuration's rules,
	// the second fills in properties still unset.
	FcConfigSubstitute(fConfig, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(fConfig, pattern, &result);
	FcPatternDestroy(pattern);
	if (match == nullptr)
		return B_NAME_NOT_FOUND;

	// fontconfig always offers something; only the asked-for family and style count.
	auto has = [match](const char* object, const char* wanted) {
		FcChar8* value;
		for (int i = 0; FcPatternGetString(match, object, i, &value) == FcResultMatch; i++) {
			if (strcasecmp(reinterpret_cast<const char*>(value), wanted) == 0)
				return true;
		}
		return false;
	};
	status_t status = B_NAME_NOT_FOUND;
	FcChar8* file;
	int index = 0;
	FcChar8* foundStyle = nullptr;
	if (has(FC_FAMILY, family) && (anyStyle || has(FC_STYLE, style)) &&
		FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
		FcPatternGetInteger(match, FC_INDEX, 0, &index);
		FcPatternGetString(match, FC_STYLE, 0, &foundStyle);
		// The strings belong to match, so _LoadFace must copy them before it is destroyed. Without
		// a requested style, fontconfig's style name is recorded.
		status = _LoadFace(reinterpret_cast<const char*>(file), index, family,
			anyStyle && foundStyle != nullptr ? reinterpret_cast<const char*>(foundStyle)
				: anyStyle                    ? ""
											  : style,
			_face);
	}
	FcPatternDestroy(match);
	return status;
}

status_t FaceRegistry::_LoadFace(
	const char* path, int32 index, const char* family, const char* style, FaceId* _face)
{
	// Only path and index identify a face. Requests with different names that reach the same file
	// share an id, and the names of the first load stay.
	for (size_t i = 0; i < fFaces.size(); i++) {
		if (fFaces[i]->path == path && fFaces[i]->index == index) {
			*_face = FaceId(i);
			return B_OK;
		}
	}
	auto loaded = std::make_unique<FaceInfo>();
	FaceInfo& face = *loaded;
	if (FT_New_Face(fLibrary, path, index, &face.ft) != 0) {
		face.ft = nullptr;
		return B_BAD_DATA;
	}
	// Bitmap-only fonts are refused, as is a zero em, which measurements are later divided by. The
	// unique_ptr closes the face on this return.
	if (!FT_IS_SCALABLE(face.ft) || face.ft->units_per_EM == 0)
		return B_BAD_DATA;
	face.path = path;
	face.index = index;
	face.family = family;
	face.style = style;
	face.unitsPerEm = float(face.ft->units_per_EM);
	face.ascender = face.ft->ascender;
	face.descender = face.ft->descender;
	face.lineHeight = face.ft->height;
	face.glyphCount = int32(face.ft->num_glyphs);
	for (uint32 codePoint = 0; codePoint < 256; codePoint++)
		face.latin[codePoint] = FT_Get_Char_Index(face.ft, codePoint);
	// The id is the position in fFaces, so entries must not be removed or reordered while ids are
	// in use.
	fFaces.push_back(std::move(loaded));
	*_face = FaceId(fFaces.size() - 1);
	return B_OK;
}

} // namespace saffron::render

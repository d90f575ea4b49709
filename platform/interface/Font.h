// Fonts: a family and style, a size in pixels, and text measuring.
#pragma once

#include <InterfaceDefs.h>
#include <SupportDefs.h>

class BString;

namespace saffron {
struct StandardFonts;
} // namespace saffron

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

struct font_height {
	float ascent;
	float descent;
	float leading;
};

// Side bearings of one character, as fractions of the font size.
struct edge_info {
	float left;
	float right;
};

struct escapement_delta {
	float nonspace;
	float space;
};

enum {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3,
};

enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040,
};

// Where TruncateString takes characters out of a string that is too wide; an ellipsis takes
// their place.
enum {
	B_TRUNCATE_END = 0,
	B_TRUNCATE_BEGINNING = 1,
	B_TRUNCATE_MIDDLE = 2,
	B_TRUNCATE_SMART = 3,
};

class _EXPORT BFont {
public:
	// A copy of be_plain_font.
	BFont();
	BFont(const BFont& font) = default;
	BFont(const BFont* font);
	BFont& operator=(const BFont& font) = default;

	// B_NAME_NOT_FOUND when no installed face matches; the font is then unchanged.
	status_t SetFamilyAndStyle(const font_family family, const font_style style);
	// The style of `family` (null: the font's own family) whose weight and slant the face asks
	// for (B_BOLD_FACE, B_ITALIC_FACE), or its regular style when it has none such; the face is
	// kept as given. B_NAME_NOT_FOUND for a family that is not installed.
	status_t SetFamilyAndFace(const font_family family, uint16 face);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;
	void SetSize(float size);
	float Size() const { return fSize; }
	void SetShear(float shear) { fShear = shear; }
	float Shear() const { return fShear; }
	void SetRotation(float rotation) { fRotation = rotation; }
	float Rotation() const { return fRotation; }
	void SetSpacing(uint8 spacing) { fSpacing = spacing; }
	uint8 Spacing() const { return fSpacing; }
	void SetFace(uint16 face);
	uint16 Face() const { return fFace; }
	void SetFlags(uint32 flags) { fFlags = flags; }
	uint32 Flags() const { return fFlags; }

	// Ascent, descent and leading in pixels at this size.
	void GetHeight(font_height* height) const;
	// The sum of the characters' advances: fractional, and proportional to the size.
	float StringWidth(const char* text) const;
	float StringWidth(const char* text, int32 length) const;
	// The side bearings of the first `numChars` UTF-8 characters of `chars`.
	void GetEdges(const char* chars, int32 numChars, edge_info edges[]) const;

	// Strings that fit: the width of each string (`lengths` in bytes), and a string cut to fit
	// `width` pixels with an ellipsis ("\xE2\x80\xA6") where characters were taken out. A
	// string that fits is left as it is; when not even the ellipsis fits, it becomes empty.
	// Whole characters go, never part of one. B_TRUNCATE_SMART keeps the ends, like
	// B_TRUNCATE_MIDDLE, and for several strings keeps where they differ (GetTruncatedStrings).
	void GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
		float widthArray[]) const;
	void TruncateString(BString* inOut, uint32 mode, float width) const;
	// `resultArray` holds `numStrings` strings of room for each input's length plus 3 bytes.
	void GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode, float width,
		BString resultArray[]) const;
	void GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode, float width,
		char* resultArray[]) const;

	bool operator==(const BFont& other) const;
	bool operator!=(const BFont& other) const { return !(*this == other); }

	void PrintToStream() const;

	// The face the glyph cache knows this font by.
	int32 FaceId() const;

private:
	friend struct saffron::StandardFonts;

	// The standard fonts are made before any face is looked up: their face ids stand for the
	// standard face until first use.
	constexpr BFont(int32 faceId, float size) :
		fFaceId(faceId),
		fSize(size),
		fShear(90),
		fRotation(0),
		fSpacing(B_BITMAP_SPACING),
		fFace(B_REGULAR_FACE),
		fFlags(0)
	{
	}

	int32 fFaceId;
	float fSize;
	float fShear;
	float fRotation;
	uint8 fSpacing;
	uint16 fFace;
	uint32 fFlags;
};

// The flags of a family or style.
enum {
	B_HAS_TUNED_FONT = 0x0001,
	B_IS_FIXED = 0x0002,
};

// The installed fonts, by family and style, sorted by name; a family stands for every scalable
// font that gives it as its first family name. get_font_family and get_font_style give
// B_BAD_VALUE for an index out of range, and the style calls B_NAME_NOT_FOUND (which
// count_font_styles returns too) for a family that is not installed. The list is made on first
// use; update_font_families makes it again and says whether it changed (with `checkOnly` too).
_EXPORT int32 count_font_families();
_EXPORT status_t get_font_family(int32 index, font_family* name, uint32* flags = nullptr);
_EXPORT int32 count_font_styles(font_family name);
_EXPORT status_t get_font_style(
	font_family family, int32 index, font_style* name, uint32* flags = nullptr);
_EXPORT status_t get_font_style(
	font_family family, int32 index, font_style* name, uint16* face, uint32* flags = nullptr);
_EXPORT bool update_font_families(bool checkOnly);

// DejaVu Sans at 10 pixels, its bold face, and DejaVu Sans Mono.
extern _EXPORT const BFont* be_plain_font;
extern _EXPORT const BFont* be_bold_font;
extern _EXPORT const BFont* be_fixed_font;

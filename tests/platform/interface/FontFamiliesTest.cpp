// The installed font families and styles, and fonts chosen by family and style or face.
#include <cstring>
#include <string>
#include <strings.h>

#include <gtest/gtest.h>

#include <Font.h>

namespace {

// The index of `wanted` among the families, or -1.
int32 FamilyIndex(const char* wanted)
{
	const int32 count = count_font_families();
	for (int32 i = 0; i < count; i++) {
		font_family family;
		if (get_font_family(i, &family) == B_OK && strcmp(family, wanted) == 0)
			return i;
	}
	// As an index, -1 is refused by get_font_family, so the tests that assert on its result stop
	// there if the family is not installed.
	return -1;
}

TEST(FontFamilies, ListsTheInstalledFamiliesSortedByName)
{
	const int32 count = count_font_families();
	ASSERT_GT(count, 0);
	std::string previous;
	for (int32 i = 0; i < count; i++) {
		font_family family;
		ASSERT_EQ(get_font_family(i, &family), B_OK);
		// Order ignores case. The first round compares with an empty string, which sorts before
		// any name.
		EXPECT_LE(strcasecmp(previous.c_str(), family), 0) << family;
		previous = family;
	}
	font_family family;
	// Valid indices run from 0 to count - 1, so these are the nearest ones outside on either side.
	EXPECT_EQ(get_font_family(count, &family), B_BAD_VALUE);
	EXPECT_EQ(get_font_family(-1, &family), B_BAD_VALUE);
	EXPECT_GE(FamilyIndex("DejaVu Sans"), 0);
	EXPECT_GE(FamilyIndex("DejaVu Sans Mono"), 0);
}

TEST(FontFamilies, FixedWidthFamilyIsFlagged)
{
	font_family family;
	uint32 flags = 0xffff;
	ASSERT_EQ(get_font_family(FamilyIndex("DejaVu Sans Mono"), &family, &flags), B_OK);
	EXPECT_EQ(flags & B_IS_FIXED, uint32(B_IS_FIXED));
	ASSERT_EQ(get_font_family(FamilyIndex("DejaVu Sans"), &family, &flags), B_OK);
	// The same variable still holds the fixed bit from the monospaced family, so a call that left
	// the flags alone would fail here.
	EXPECT_EQ(flags & B_IS_FIXED, 0u);
}

TEST(FontFamilies, StylesOfAFamilyCarryTheirFaces)
{
	font_family sans = "DejaVu Sans";
	const int32 count = count_font_styles(sans);
	ASSERT_GE(count, 4);
	// Styles may come in any order, so they are matched by name. The two flags make the test fail
	// if Bold or Book is never listed; Bold Oblique is checked only when it is there.
	bool sawBold = false;
	bool sawBook = false;
	for (int32 i = 0; i < count; i++) {
		font_style style;
		uint16 face = 0;
		ASSERT_EQ(get_font_style(sans, i, &style, &face), B_OK);
		if (strcmp(style, "Bold") == 0) {
			sawBold = true;
			EXPECT_EQ(face, B_BOLD_FACE);
		}
		if (strcmp(style, "Bold Oblique") == 0) {
			EXPECT_EQ(face, B_BOLD_FACE | B_ITALIC_FACE);
		}
		if (strcmp(style, "Book") == 0) {
			sawBook = true;
			EXPECT_EQ(face, B_REGULAR_FACE);
		}
	}
	EXPECT_TRUE(sawBold);
	EXPECT_TRUE(sawBook);
	font_style style;
	EXPECT_EQ(get_font_style(sans, count, &style), B_BAD_VALUE);
	font_family missing = "No Such Family";
	// An unknown family gives an error code rather than a count of zero.
	EXPECT_EQ(count_font_styles(missing), B_NAME_NOT_FOUND);
	EXPECT_EQ(get_font_style(missing, 0, &style), B_NAME_NOT_FOUND);
}

TEST(FontFamilies, EveryListedStyleCanBeChosen)
{
	for (const char* name : {"DejaVu Sans", "DejaVu Sans Mono"}) {
		font_family family;
		// font_family is a char array, which a pointer cannot initialise, so the name is copied
		// in.
		strcpy(family, name);
		const int32 count = count_font_styles(family);
		for (int32 i = 0; i < count; i++) {
			font_style style;
			ASSERT_EQ(get_font_style(family, i, &style), B_OK);
			BFont font;
			EXPECT_EQ(font.SetFamilyAndStyle(family, style), B_OK) << name << " " << style;
			font_family gotFamily;
			font_style gotStyle;
			font.GetFamilyAndStyle(&gotFamily, &gotStyle);
			EXPECT_STREQ(gotFamily, name);
		}
	}
}

TEST(FontFamilies, FamilyAndFacePickTheMatchingStyle)
{
	BFont font;
	ASSERT_EQ(font.SetFamilyAndFace("DejaVu Sans Mono", B_BOLD_FACE), B_OK);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans Mono");
	EXPECT_STREQ(style, "Bold");
	EXPECT_EQ(font.Face(), B_BOLD_FACE);

	// No family keeps the font's own.
	ASSERT_EQ(font.SetFamilyAndFace(nullptr, B_ITALIC_FACE), B_OK);
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans Mono");
	// The face replaces the earlier one instead of adding to it: the font was bold, yet the result
	// is Oblique and not Bold Oblique.
	EXPECT_STREQ(style, "Oblique");

	// Kept to show that a failed call leaves the font as it was, with neither the family nor the
	// face changed.
	const BFont before(font);
	EXPECT_EQ(font.SetFamilyAndFace("No Such Family", B_BOLD_FACE), B_NAME_NOT_FOUND);
	EXPECT_EQ(font, before);
}

TEST(FontFamilies, UpdatingAnUnchangedListReportsNoChange)
{
	// Brings the list up to date first. Its result is ignored, since fonts may have changed before
	// the test; only the second call has to report no change.
	update_font_families(false);
	EXPECT_FALSE(update_font_families(true));
	EXPECT_GT(count_font_families(), 0);
}

} // namespace

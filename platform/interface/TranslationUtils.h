// BTranslationUtils: bitmaps from files and streams in any format a translator reads, and menus
// of the formats a translator writes.
#pragma once

#include <Bitmap.h>
#include <Entry.h>
#include <Menu.h>
#include <TranslationDefs.h>
#include <TranslatorRoster.h>

// The message of the items AddTranslationItems adds when no model is given.
enum { B_TRANSLATION_MENU = 'BTMN' };

// Each call takes the default roster when `roster` is NULL, and returns NULL (or an error) when no
// translator of the roster reads the data as a bitmap. The bitmaps returned are the caller's.
// Programs here have no resources of their own: the calls that look a bitmap up among them by type
// and id or name find none and return NULL, and GetBitmap(name) reads the file of that name.
class _EXPORT BTranslationUtils {
public:
	static BBitmap* GetBitmap(const char* name, BTranslatorRoster* roster = NULL);
	static BBitmap* GetBitmap(uint32 type, int32 id, BTranslatorRoster* roster = NULL);
	static BBitmap* GetBitmap(uint32 type, const char* name, BTranslatorRoster* roster = NULL);
	static BBitmap* GetBitmapFile(const char* name, BTranslatorRoster* roster = NULL);
	static BBitmap* GetBitmap(const entry_ref* ref, BTranslatorRoster* roster = NULL);
	static BBitmap* GetBitmap(BPositionIO* stream, BTranslatorRoster* roster = NULL);

	// The translator's settings as a new message, or NULL for an unknown id.
	static BMessage* GetDefaultSettings(translator_id id, BTranslatorRoster* roster = NULL);

	// Adds to `intoMenu` an item for each format a translator writes from `fromType` (other than
	// `fromType` itself), named after the format. Each item's message is a copy of `model` (or a
	// B_TRANSLATION_MENU message) with the translator's id as int32 `idName` ("be:translator"
	// when NULL) and the format's type as int32 `typeName` ("be:type"). Returns the number of
	// items added, or B_BAD_VALUE for a null menu.
	static status_t AddTranslationItems(BMenu* intoMenu, uint32 fromType,
		const BMessage* model = NULL, const char* idName = NULL, const char* typeName = NULL,
		BTranslatorRoster* roster = NULL);

private:
	BTranslationUtils() = delete;
};

// BTranslationUtils: bitmaps through the roster's translators, and menus of output formats.
#include "TranslationUtils.h"

#include <BitmapStream.h>
#include <File.h>
#include <MenuItem.h>

#include <memory>

#include "AllocationPrivate.h"

namespace {

// Turns files and streams into bitmaps, and fills menus with the formats a translator can write.
// The work is left to a roster, the default one when the caller passes none. The calls that take a
// file name or a ref open the file and hand it to the stream form of GetBitmap, which has the
// roster translate into a bitmap stream. The menu call only compares the translators' format
// tables and reads no data.
BTranslatorRoster* RosterOrDefault(BTranslatorRoster* roster)
{
	return roster != nullptr ? roster : BTranslatorRoster::Default();
}

} // namespace

BBitmap* BTranslationUtils::GetBitmap(const char* name, BTranslatorRoster* roster)
{
	return GetBitmapFile(name, roster);
}

BBitmap* BTranslationUtils::GetBitmap(uint32 type, int32 id, BTranslatorRoster* roster)
{
	return nullptr;
}

BBitmap* BTranslationUtils::GetBitmap(uint32 type, const char* name, BTranslatorRoster* roster)
{
	return nullptr;
}

BBitmap* BTranslationUtils::GetBitmapFile(const char* name, BTranslatorRoster* roster)
{
	if (name == nullptr)
		return nullptr;
	BFile file(name, B_READ_ONLY);
	// A file that does not open gives NULL before any translator is asked.
	return file.InitCheck() == B_OK ? GetBitmap(&file, roster) : nullptr;
}

BBitmap* BTranslationUtils::GetBitmap(const entry_ref* ref, BTranslatorRoster* roster)
{
	if (ref == nullptr)
		return nullptr;
	BFile file(ref, B_READ_ONLY);
	return file.InitCheck() == B_OK ? GetBitmap(&file, roster) : nullptr;
}

BBitmap* BTranslationUtils::GetBitmap(BPositionIO* stream, BTranslatorRoster* roster)
{
	if (stream == nullptr)
		return nullptr;
	BBitmapStream bits;
	BBitmap* bitmap = nullptr;
	// No translator_info is passed, so the roster identifies the stream itself. The bitmap is
	// detached only after Translate succeeds, since `bits` goes away on return.
	if (RosterOrDefault(roster)->Translate(stream, nullptr, nullptr, &bits, B_TRANSLATOR_BITMAP) !=
			B_OK ||
		bits.DetachBitmap(&bitmap) != B_OK)
		return nullptr;
	return bitmap;
}

BMessage* BTranslationUtils::GetDefaultSettings(translator_id id, BTranslatorRoster* roster)
{
	return saffron::UnlessOutOfMemory(static_cast<BMessage*>(nullptr), [&]() -> BMessage* {
		auto settings = std::make_unique<BMessage>();
		if (RosterOrDefault(roster)->GetConfigurationMessage(id, settings.get()) != B_OK)
			return nullptr;
		// Until this release the unique_ptr owns the message, so the failed lookup above frees it.
		return settings.release();
	});
}

status_t BTranslationUtils::AddTranslationItems(BMenu* intoMenu, uint32 fromType,
	const BMessage* model, const char* idName, const char* typeName, BTranslatorRoster* roster)
{
	if (intoMenu == nullptr)
		return B_BAD_VALUE;
	roster = RosterOrDefault(roster);
	translator_id* ids = nullptr;
	int32 count = 0;
	const status_t listed = roster->GetAllTranslators(&ids, &count);
	if (listed != B_OK)
		return listed;
	int32 added = 0;
	for (int32 i = 0; i < count; i++) {
		const translation_format* inputs = nullptr;
		const translation_format* outputs = nullptr;
		int32 inputCount = 0;
		int32 outputCount = 0;
		// The format arrays stay the translator's; only `ids` is freed here.
		if (roster->GetInputFormats(ids[i], &inputs, &inputCount) != B_OK ||
			roster->GetOutputFormats(ids[i], &outputs, &outputCount) != B_OK)
			continue;
		bool reads = false;
		for (int32 j = 0; j < inputCount; j++)
			reads = reads || inputs[j].type == fromType;
		// With B_PNG_FORMAT as `fromType`, a translator that reads PNG and writes PNG and bitmaps
		// adds one item, for bitmaps. One that does not read PNG adds none.
		for (int32 j = 0; reads && j < outputCount; j++) {
			if (outputs[j].type == fromType)
				continue;
			const bool made = saffron::UnlessOutOfMemory(false, [&] {
				// Each item needs a message of its own, because a menu item owns and deletes the
				// one it is given.
				auto message = std::make_unique<BMessage>(
					model != nullptr ? *model : BMessage(B_TRANSLATION_MENU));
				message->AddInt32(idName != nullptr ? idName : "be:translator", int32(ids[i]));
				message->AddInt32(
					typeName != nullptr ? typeName : "be:type", int32(outputs[j].type));
				auto item = std::make_unique<BMenuItem>(outputs[j].name, message.release());
				if (!intoMenu->AddItem(item.get()))
					return false;
				item.release(); // the menu's now
				return true;
			});
			if (!made)
				continue;
			added++;
		}
	}
	delete[] ids;
	// The count shares the return value with the error codes, so 0 means that no item was added,
	// not a failure.
	return added;
}

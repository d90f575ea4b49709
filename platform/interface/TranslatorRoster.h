// BTranslatorRoster: the translators a program can use, and translating streams with them.
#pragma once

#include <Entry.h>
#include <TranslationDefs.h>
#include <Translator.h>
#include <TranslatorFormats.h>

#include <memory>

class BView;

namespace saffron {
struct RosterEntries;
}

// The default roster holds the built-in translators (PNG and JPEG images, to and from the
// bitmap format) and those of the add-ons in the folders the TRANSLATORS environment variable
// lists (separated by colons). Ids are given as translators are added and stay while the roster
// lives. Every call is thread-safe.
//
// Arrays the Get calls return are the caller's, to free with delete[].
class _EXPORT BTranslatorRoster {
public:
	BTranslatorRoster();
	virtual ~BTranslatorRoster();

	BTranslatorRoster(const BTranslatorRoster&) = delete;
	BTranslatorRoster& operator=(const BTranslatorRoster&) = delete;

	static BTranslatorRoster* Default();
	// The kit's version, and the oldest it works with, as text and numbers.
	static const char* Version(
		int32* _current, int32* _minimum, int32 appVersion = B_TRANSLATION_CURRENT_VERSION);

	// Adds the translators of the add-ons at `path`: files or folders (each file in it),
	// separated by colons; NULL adds the built-in ones and the TRANSLATORS folders. B_OK when
	// at least one was added, else the error of the last file tried (B_ENTRY_NOT_FOUND for a
	// path that does not exist, B_BAD_VALUE for a file that makes no translators).
	status_t AddTranslators(const char* path = NULL);
	// Adds one translator, taking a reference of it.
	status_t AddTranslator(BTranslator* translator);

	// The translator that best reads the stream (the highest quality times capability) and can
	// write `wantType` (0: anything). The stream's position is kept.
	virtual status_t Identify(BPositionIO* source, BMessage* extension, translator_info* _info,
		uint32 typeHint = 0, const char* mimeHint = NULL, uint32 wantType = 0);
	// Every translator that reads the stream, the best first; B_NO_TRANSLATOR when none does.
	virtual status_t GetTranslators(BPositionIO* source, BMessage* extension,
		translator_info** _info, int32* _count, uint32 typeHint = 0, const char* mimeHint = NULL,
		uint32 wantType = 0);
	virtual status_t GetAllTranslators(translator_id** _list, int32* _count);

	// B_NO_TRANSLATOR for an id the roster does not hold.
	virtual status_t GetTranslatorInfo(
		translator_id id, const char** _name, const char** _info, int32* _version);
	virtual status_t GetInputFormats(
		translator_id id, const translation_format** _formats, int32* _count);
	virtual status_t GetOutputFormats(
		translator_id id, const translation_format** _formats, int32* _count);

	// Translates the stream, from its position, into `destination` as `wantOutType` (0: the
	// translator's choice), with the translator `info` names or, without one, the best found.
	virtual status_t Translate(BPositionIO* source, const translator_info* info,
		BMessage* extension, BPositionIO* destination, uint32 wantOutType, uint32 typeHint = 0,
		const char* mimeHint = NULL);
	virtual status_t Translate(translator_id id, BPositionIO* source, BMessage* extension,
		BPositionIO* destination, uint32 wantOutType);

	virtual status_t MakeConfigurationView(
		translator_id id, BMessage* extension, BView** _view, BRect* _extent);
	virtual status_t GetConfigurationMessage(translator_id id, BMessage* extension);
	// The add-on file a translator came from; B_ERROR for a built-in one.
	status_t GetRefFor(translator_id id, entry_ref* ref);

private:
	// The translator with the id, acquired (the caller releases it), or NULL.
	BTranslator* _Acquire(translator_id id);
	status_t _AddFile(const char* path);
	using FormatsCall = const translation_format* (BTranslator::*)(int32*) const;
	status_t _GetFormats(
		translator_id id, FormatsCall formats, const translation_format** _formats, int32* _count);

	std::unique_ptr<saffron::RosterEntries> fEntries;
};

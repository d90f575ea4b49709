// BTranslator: what turns streams of some formats into others, built in or from an add-on.
#pragma once

#include <OS.h>
#include <TranslationDefs.h>
#include <TranslatorFormats.h>
#include <image.h>

class BView;

// Translators are shared by reference count: Acquire adds one, Release takes one away and deletes
// the translator (returning NULL) when none is left. A new translator has one.
class _EXPORT BTranslator {
public:
	BTranslator();

	BTranslator(const BTranslator&) = delete;
	BTranslator& operator=(const BTranslator&) = delete;

	BTranslator* Acquire();
	BTranslator* Release();
	int32 ReferenceCount();

	virtual const char* TranslatorName() const = 0;
	virtual const char* TranslatorInfo() const = 0;
	virtual int32 TranslatorVersion() const = 0;

	virtual const translation_format* InputFormats(int32* _count) const = 0;
	virtual const translation_format* OutputFormats(int32* _count) const = 0;

	// B_OK with `info` filled when the translator reads the stream at its position as one of
	// its input formats (`format`, when given, is a hint) and can write `outType` from it (0:
	// any); B_NO_TRANSLATOR otherwise. The position afterwards is undefined.
	virtual status_t Identify(BPositionIO* source, const translation_format* format,
		BMessage* extension, translator_info* info, uint32 outType) = 0;
	virtual status_t Translate(BPositionIO* source, const translator_info* info,
		BMessage* extension, uint32 outType, BPositionIO* destination) = 0;
	// A translator without settings has no view (B_ERROR) and an empty message.
	virtual status_t MakeConfigurationView(BMessage* extension, BView** _view, BRect* _extent);
	virtual status_t GetConfigurationMessage(BMessage* extension);

protected:
	virtual ~BTranslator();

private:
	int32 fReferenceCount;
};

// An add-on of translators defines this: the n-th of its translators (from 0), or NULL after the
// last. `you` is the add-on's image; `flags` is 0.
extern "C" BTranslator* make_nth_translator(int32 n, image_id you, uint32 flags, ...);

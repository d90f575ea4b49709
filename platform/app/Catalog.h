// Catalogs: an application's strings in the user's language, and the B_TRANSLATE macros.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <String.h>
#include <SupportDefs.h>

// The translations of one application's strings into one language, read from a catalog file:
// `<signature>/<language>.catkeys` in a `locale/catalogs` folder beside the program, then in the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share), then in each of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share), the signature without its "application/" supertype. The
// file is the platform's catalog key text: a first line "1", language, signature and
// fingerprint, then a line for each string: the source text, its context, its comment and its
// translation, apart by tabs, with \t, \n and \\ for a tab, a line break and a backslash.
//
// Without a catalog (InitCheck() is not B_OK) or for a string it lacks, GetString gives the
// source text itself, so an application reads in the language it was written in.
class _EXPORT BCatalog {
public:
	BCatalog();
	// The application with `signature`'s catalog in `language`, or in the first of the user's
	// preferred languages that has one.
	BCatalog(const char* signature, const char* language = nullptr);
	virtual ~BCatalog();

	status_t SetTo(const char* signature, const char* language = nullptr);
	// B_OK once a catalog was read; B_NO_INIT before SetTo; B_ENTRY_NOT_FOUND when there is
	// none for the signature and languages; B_BAD_DATA for a damaged file.
	status_t InitCheck() const { return fStatus; }
	int32 CountItems() const { return static_cast<int32>(fStrings.size()); }

	// The translation of `string` said in `context` (with `comment`, where the catalog tells
	// the same text apart by it), else `string` itself. The result lives as long as the catalog,
	// or as `string` when it is `string`.
	const char* GetString(
		const char* string, const char* context = nullptr, const char* comment = nullptr);
	// The same without collecting the string for translation: a name that only the catalog
	// gives, as B_TRANSLATE_NOCOLLECT passes it.
	const char* GetNoAutoCollectString(
		const char* string, const char* context = nullptr, const char* comment = nullptr);

	status_t GetSignature(BString* signature) const;
	status_t GetLanguage(BString* language) const;
	status_t GetFingerprint(uint32* fingerprint) const;

private:
	BCatalog(const BCatalog&) = delete;
	BCatalog& operator=(const BCatalog&) = delete;

	status_t _Read(const std::string& path);

	// By source text, context and comment.
	std::map<std::tuple<std::string, std::string, std::string>, std::string> fStrings;
	BString fSignature;
	BString fLanguage;
	uint32 fFingerprint;
	status_t fStatus;
};

// The context of the strings translated below it; a source file sets its own:
//	#undef B_TRANSLATION_CONTEXT
//	#define B_TRANSLATION_CONTEXT "Main window"
#define B_TRANSLATION_CONTEXT "Default"
// The context of names of files and folders, translated only where the user prefers it.
#define B_TRANSLATION_SYSTEM_NAME_CONTEXT "System name"

#define B_TRANSLATE(string) \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), B_TRANSLATION_CONTEXT)
#define B_TRANSLATE_CONTEXT(string, context) \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), (context))
#define B_TRANSLATE_COMMENT(string, comment) \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), B_TRANSLATION_CONTEXT, (comment))
#define B_TRANSLATE_ALL(string, context, comment) \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), (context), (comment))
#define B_TRANSLATE_SYSTEM_NAME(string) \
	(BLocaleRoster::Default()->IsFilesystemTranslationPreferred() \
			? BLocaleRoster::Default()->GetCatalog()->GetString( \
				  (string), B_TRANSLATION_SYSTEM_NAME_CONTEXT) \
			: (string))

// Marks a string for the catalog's collector without translating it here; it is translated
// where it is used, with B_TRANSLATE_NOCOLLECT.
#define B_TRANSLATE_MARK(string) (string)
#define B_TRANSLATE_MARK_COMMENT(string, comment) (string)
#define B_TRANSLATE_MARK_ALL(string, context, comment) (string)
#define B_TRANSLATE_MARK_SYSTEM_NAME(string) (string)
#define B_TRANSLATE_MARK_VOID(string)
#define B_TRANSLATE_MARK_COMMENT_VOID(string, comment)
#define B_TRANSLATE_MARK_ALL_VOID(string, context, comment)
#define B_TRANSLATE_MARK_SYSTEM_NAME_VOID(string)

// Translates a string the collector must not take (a variable, or one marked elsewhere).
#define B_TRANSLATE_NOCOLLECT(string) \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString((string), B_TRANSLATION_CONTEXT)
#define B_TRANSLATE_NOCOLLECT_COMMENT(string, comment) \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString( \
		(string), B_TRANSLATION_CONTEXT, (comment))
#define B_TRANSLATE_NOCOLLECT_ALL(string, context, comment) \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString((string), (context), (comment))
#define B_TRANSLATE_NOCOLLECT_SYSTEM_NAME(string) \
	(BLocaleRoster::Default()->IsFilesystemTranslationPreferred() \
			? BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString( \
				  (string), B_TRANSLATION_SYSTEM_NAME_CONTEXT) \
			: (string))

// The macros need the roster; included last, as it names BCatalog.
#include <LocaleRoster.h>

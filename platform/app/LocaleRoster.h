// The locale roster: the user's preferred languages and the application's catalog.
#pragma once

#include <Message.h>
#include <SupportDefs.h>

class BCatalog;

// The languages come from the environment as Linux programs read it: $LANGUAGE (a list apart by
// colons), then the first of $LC_ALL, $LC_MESSAGES and $LANG; each as "de_AT" and then "de",
// without codeset or modifier. The C and POSIX locales, or none at all, stand for English ("en").
class _EXPORT BLocaleRoster {
public:
	// The one roster of the process.
	static BLocaleRoster* Default();

	BLocaleRoster(const BLocaleRoster&) = delete;
	BLocaleRoster& operator=(const BLocaleRoster&) = delete;

	// The strings "language" of `languages`, the most preferred first. B_BAD_VALUE without a
	// message.
	status_t GetPreferredLanguages(BMessage* languages) const;
	// The catalog of the running application (be_app's signature) in the preferred languages,
	// read once; before there is an application, one without strings. Never null; the roster
	// owns it.
	BCatalog* GetCatalog();
	// Linux file managers show files under their own names: false.
	bool IsFilesystemTranslationPreferred() const { return false; }

private:
	BLocaleRoster();
	~BLocaleRoster() = delete;
};

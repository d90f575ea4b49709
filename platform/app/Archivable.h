// Objects that archive themselves into messages, and the functions that make objects again
// from such archives.
#pragma once

#include <Message.h>
#include <OS.h>
#include <SupportDefs.h>

// An archive is a message whose "class" field names, first, the class of the archived object
// (the class that instantiate_object makes again), followed by any other names a class chooses
// to add; "add_on" may name the signature of the application whose image defines the class.
// Each class's Archive() calls its base class's first and then adds its own fields, and its
// BMessage* constructor reads them back the same way, every field optional. A deep archive holds
// the objects an object owns (a view's children, a menu's items) as archives of their own.
class _EXPORT BArchivable {
public:
	BArchivable();
	// Reads nothing: the archive is the subclasses' to read.
	explicit BArchivable(BMessage* from);
	virtual ~BArchivable();

	// Adds "class", the name of the object's own class (its most derived one, as the compiler
	// names it, namespaces included), to `into`. B_BAD_VALUE without a message.
	virtual status_t Archive(BMessage* into, bool deep = true) const;
	// BArchivable itself is abstract in use: it makes nothing, and answers null.
	static BArchivable* Instantiate(BMessage* from);

	// Room for calls that later versions add without changing the class's layout; none is
	// known, so every code gives B_ERROR.
	virtual status_t Perform(perform_code d, void* arg);
};

// A class's static Instantiate function.
typedef BArchivable* (*instantiation_func)(BMessage*);

// Makes the object `from` is an archive of: finds the Instantiate function of the class that the
// first "class" item names and calls it. Classes are looked up by their symbols in the images
// loaded in this process, so the kit's classes are found and so are an application's own,
// provided its symbols are exported: a program links with -rdynamic (or its classes live in a
// shared library), and where it builds with hidden visibility it marks them _EXPORT and defines
// Instantiate out of line.
// Only a class that derives from BArchivable and has a static Instantiate(BMessage*) is ever
// called; anything else named in the archive gives null. On failure the result is null and
// errno says why: B_BAD_VALUE for a missing or malformed archive, B_BAD_TYPE for a name that is
// no archivable class, B_NAME_NOT_FOUND when no loaded image defines it (or "add_on" names an
// application whose image is not loaded). `id`, when given, receives the image loaded to find
// the class; none ever is, so it is always B_ERROR.
_EXPORT BArchivable* instantiate_object(BMessage* from, image_id* id);
_EXPORT BArchivable* instantiate_object(BMessage* from);

// Whether `from` is an archive of `className`: true when any of its "class" items is that name.
// Otherwise false, with errno set to B_MISMATCHED_VALUES (B_BAD_VALUE without an archive or a
// name).
_EXPORT bool validate_instantiation(BMessage* from, const char* className);

// The Instantiate function of `className` ("BButton", "MyApp::Item"), or null when no loaded
// image defines an archivable class of that name. With `signature` (an application signature,
// or null), only the image of that application is searched: the running application's program.
_EXPORT instantiation_func find_instantiation_func(const char* className, const char* signature);
_EXPORT instantiation_func find_instantiation_func(const char* className);
// The function for the archive's first "class" item and its "add_on" signature.
_EXPORT instantiation_func find_instantiation_func(BMessage* archive);

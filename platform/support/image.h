// Images: the program, the shared libraries it runs with and the add-ons it loads, their symbols.
#pragma once

#include <sys/param.h>
#include <sys/types.h>

#include <OS.h>
#include <SupportDefs.h>

typedef int32 image_id;

typedef enum {
	B_APP_IMAGE = 1,
	B_LIBRARY_IMAGE,
	B_ADD_ON_IMAGE,
	B_SYSTEM_IMAGE,
} image_type;

// What get_image_info tells of an image. `text` and `data` are the first of its executable and
// its writable segments as loaded, with their sizes; `device` and `node` those of its file (-1
// for an image with no file, such as the one the system maps into every process). The init and
// term routines are not given: the loader runs them, and they are null here.
typedef struct {
	image_id id;
	image_type type;
	int32 sequence;
	int32 init_order;
	void (*init_routine)();
	void (*term_routine)();
	dev_t device;
	ino_t node;
	char name[MAXPATHLEN];
	void* text;
	void* data;
	int32 text_size;
	int32 data_size;
	int32 api_version;
	int32 abi;
} image_info;

enum {
	B_SYMBOL_TYPE_DATA = 0x1,
	B_SYMBOL_TYPE_TEXT = 0x2,
	B_SYMBOL_TYPE_ANY = 0x5,
};

// Starts the program `argv[0]` (a path, or a name looked for in this process's PATH) with the
// first `argc` arguments of `argv` and the environment `environ` (null: this process's), as a
// new team. The team is loaded and held before its first instruction until resume_thread() on
// the returned id, which is the team's and its main thread's; wait_for_thread() on it starts it
// if held, waits for its end and gives its exit status (the low 8 bits of main()'s result, which
// is what Linux keeps; B_INTERRUPTED when a signal ended it) and kill_thread() on it ends it.
// The team gets descriptors 0-2 of this process only, every signal at its default action and
// none blocked. B_BAD_VALUE without arguments, B_ENTRY_NOT_FOUND when there is no such program,
// B_PERMISSION_DENIED when it may not be run, B_NOT_AN_EXECUTABLE when it is not a program the
// system can run, B_NOT_ALLOWED where the system does not let a program be held at its start
// (holding it traces it for that moment, so a set-user-id program runs as the caller). The
// libraries the program needs are found when it starts running: a missing one ends the team
// with status 127, as Linux's loader does.
_EXPORT thread_id load_image(int32 argc, const char** argv, const char** environ);

// Loads the shared object at `path` (a relative path is taken from the current folder, never
// searched for) with its symbols resolved at once. Its id, or B_ENTRY_NOT_FOUND when there is no
// such file, B_NOT_AN_EXECUTABLE when it is not a loadable object, B_MISSING_LIBRARY or
// B_MISSING_SYMBOL when what it needs is not found. Loading the same file again gives the same
// id, counted: each load needs its unload.
_EXPORT image_id load_add_on(const char* path);
// B_BAD_IMAGE_ID for an id load_add_on did not give (or whose loads are all undone).
_EXPORT status_t unload_add_on(image_id image);
// The address of the named function (B_SYMBOL_TYPE_TEXT), variable (B_SYMBOL_TYPE_DATA) or
// either (B_SYMBOL_TYPE_ANY) the image exports: B_ENTRY_NOT_FOUND when it exports none of that
// kind, B_BAD_IMAGE_ID for an unknown image, B_BAD_VALUE for a null name or location.
_EXPORT status_t get_image_symbol(
	image_id image, const char* name, int32 symbolType, void** _location);

// The `n`th function or variable the image exports (from 0, in its dynamic symbol table's
// order): its name copied into `nameBuffer`, cut to the `*_nameLength` bytes the buffer holds
// and ended by a null, with `*_nameLength` set to the name's whole length (without the null);
// its kind (B_SYMBOL_TYPE_TEXT or B_SYMBOL_TYPE_DATA) and its address. Thread-local variables
// have no one address and are not listed; a function the loader picks an implementation for
// gives the one it picked. B_BAD_INDEX past the last, B_BAD_IMAGE_ID for an unknown image,
// B_BAD_VALUE for a null argument.
_EXPORT status_t get_nth_image_symbol(image_id image, int32 n, char* nameBuffer, int32* _nameLength,
	int32* _symbolType, void** _location);

// Image ids are the process's own: the program, each library and each add-on keeps its id while
// it stays loaded. `size` is sizeof(image_info).
_EXPORT status_t _get_image_info(image_id image, image_info* info, size_t size);
// The images of `team` (0 or this process) one by one, the program first: `cookie` starts at
// 0; B_BAD_VALUE after the last (or for another team).
_EXPORT status_t _get_next_image_info(team_id team, int32* cookie, image_info* info, size_t size);

#define get_image_info(image, info) _get_image_info((image), (info), sizeof(*(info)))
#define get_next_image_info(team, cookie, info) \
	_get_next_image_info((team), (cookie), (info), sizeof(*(info)))

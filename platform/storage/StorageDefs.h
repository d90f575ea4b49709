// Limits of paths and names, and the open modes of files.
#pragma once

#include <SupportDefs.h>

// A path, its terminator included, fits a buffer of this many bytes.
#define B_PATH_NAME_LENGTH 1024
#define B_FILE_NAME_LENGTH 256

// Open modes: one access mode, or'ed with any of the flags below it.
enum {
	B_READ_ONLY = 0x0000,
	B_WRITE_ONLY = 0x0001,
	B_READ_WRITE = 0x0002,
	B_ACCESS_MODE_MASK = 0x0003,

	// Creates a missing file.
	B_CREATE_FILE = 0x0200,
	// Empties the file on opening; not with B_READ_ONLY.
	B_ERASE_FILE = 0x0400,
	// Creates the file and fails with B_FILE_EXISTS when it is already there.
	B_FAIL_IF_EXISTS = 0x0800,
	// Every write goes to the end of the file.
	B_OPEN_AT_END = 0x1000,
};

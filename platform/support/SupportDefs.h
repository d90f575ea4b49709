// Basic integer types, status codes and small helpers that every kit header relies on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include <BeBuild.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;
typedef int32 status_t;

// The old names, kept for the programs that use them.
typedef unsigned char uchar;
typedef unsigned short unichar;
typedef volatile int8 vint8;
typedef volatile uint8 vuint8;
typedef volatile int16 vint16;
typedef volatile uint16 vuint16;
typedef volatile int32 vint32;
typedef volatile uint32 vuint32;
typedef volatile int64 vint64;
typedef volatile uint64 vuint64;
typedef volatile long vlong;
typedef volatile int vint;
typedef volatile short vshort;
typedef volatile char vchar;
typedef volatile unsigned long vulong;
typedef volatile unsigned int vuint;
typedef volatile unsigned short vushort;
typedef volatile unsigned char vuchar;
typedef unsigned long ulong;
typedef unsigned int uint;
typedef unsigned short ushort;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef uint32 perform_code;

// Error codes. The general ones start at the most negative 32-bit value, as on the original
// platform.
#define B_GENERAL_ERROR_BASE INT32_MIN
#define B_OS_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x1000)
#define B_APP_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x2000)
#define B_INTERFACE_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x3000)
#define B_TRANSLATION_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x4800)
#define B_STORAGE_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x6000)
#define B_POSIX_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x7000)

enum {
	B_NO_MEMORY = B_GENERAL_ERROR_BASE + 0,
	B_IO_ERROR,
	B_PERMISSION_DENIED,
	B_BAD_INDEX,
	B_BAD_TYPE,
	B_BAD_VALUE,
	B_MISMATCHED_VALUES,
	B_NAME_NOT_FOUND,
	B_NAME_IN_USE,
	B_TIMED_OUT,
	B_INTERRUPTED,
	B_WOULD_BLOCK,
	B_CANCELED,
	B_NO_INIT,
	B_BUSY,
	B_NOT_ALLOWED,
	B_BAD_DATA,
	B_DONT_DO_THAT,

	B_ERROR = -1,
	B_OK = 0,
	B_NO_ERROR = 0
};

enum {
	B_BAD_SEM_ID = B_OS_ERROR_BASE + 0x0,
	B_NO_MORE_SEMS,
	B_BAD_THREAD_ID = B_OS_ERROR_BASE + 0x100,
	B_NO_MORE_THREADS,
	B_BAD_THREAD_STATE,
	B_BAD_TEAM_ID,
	B_NO_MORE_TEAMS,
	// A port that is gone; for a message, its target's looper has quit or was deleted.
	B_BAD_PORT_ID = B_OS_ERROR_BASE + 0x200,
	B_NO_MORE_PORTS,
	B_BAD_IMAGE_ID = B_OS_ERROR_BASE + 0x300,
	B_NOT_AN_EXECUTABLE,
	B_MISSING_LIBRARY,
	B_MISSING_SYMBOL,
	B_UNKNOWN_EXECUTABLE,
	B_LEGACY_EXECUTABLE,
};

enum {
	B_BAD_REPLY = B_APP_ERROR_BASE + 0,
	B_DUPLICATE_REPLY,
	B_MESSAGE_TO_SELF,
	B_BAD_HANDLER,
	B_ALREADY_RUNNING,
	B_LAUNCH_FAILED,
	B_AMBIGUOUS_APP_LAUNCH,
	B_UNKNOWN_MIME_TYPE,
	B_BAD_SCRIPT_SYNTAX,
	B_LAUNCH_FAILED_NO_RESOLVE_LINK,
	B_LAUNCH_FAILED_EXECUTABLE,
	B_LAUNCH_FAILED_APP_NOT_FOUND,
	B_LAUNCH_FAILED_APP_IN_TRASH,
	B_LAUNCH_FAILED_NO_PREFERRED_APP,
	B_LAUNCH_FAILED_FILES_APP_NOT_FOUND,
	B_BAD_MIME_SNIFFER_RULE,
	B_NOT_A_MESSAGE,
};

enum {
	B_FILE_ERROR = B_STORAGE_ERROR_BASE + 0,
	B_FILE_NOT_FOUND,
	B_FILE_EXISTS,
	B_ENTRY_NOT_FOUND,
	B_NAME_TOO_LONG,
	B_NOT_A_DIRECTORY,
	B_DIRECTORY_NOT_EMPTY,
	B_DEVICE_FULL,
	B_READ_ONLY_DEVICE,
	B_IS_A_DIRECTORY,
	B_NO_MORE_FDS,
	B_CROSS_DEVICE_LINK,
	B_LINK_LIMIT,
	B_BUSTED_PIPE,
	B_UNSUPPORTED,
	B_PARTITION_TOO_SMALL,
};

enum {
	// What is asked cannot be done here: the device or server lacks what it takes.
	B_NOT_SUPPORTED = B_POSIX_ERROR_BASE + 24,
};

#ifndef NULL
#define NULL nullptr
#endif

#define B_UNUSED(x) (void)(x)

#ifndef min_c
#define min_c(a, b) ((a) > (b) ? (b) : (a))
#endif
#ifndef max_c
#define max_c(a, b) ((a) > (b) ? (a) : (b))
#endif

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// An empty string to hand where a text is required.
extern _EXPORT const char* B_EMPTY_STRING;

// Atomic operations on a value threads share. Each but atomic_set and atomic_get returns the
// value as it was before; atomic_test_and_set stores `newValue` only when the value is
// `testAgainst`.
_EXPORT void atomic_set(vint32* value, int32 newValue);
_EXPORT int32 atomic_get_and_set(vint32* value, int32 newValue);
_EXPORT int32 atomic_test_and_set(vint32* value, int32 newValue, int32 testAgainst);
_EXPORT int32 atomic_add(vint32* value, int32 addValue);
_EXPORT int32 atomic_and(vint32* value, int32 andValue);
_EXPORT int32 atomic_or(vint32* value, int32 orValue);
_EXPORT int32 atomic_get(vint32* value);
_EXPORT void atomic_set64(vint64* value, int64 newValue);
_EXPORT int64 atomic_get_and_set64(vint64* value, int64 newValue);
_EXPORT int64 atomic_test_and_set64(vint64* value, int64 newValue, int64 testAgainst);
_EXPORT int64 atomic_add64(vint64* value, int64 addValue);
_EXPORT int64 atomic_and64(vint64* value, int64 andValue);
_EXPORT int64 atomic_or64(vint64* value, int64 orValue);
_EXPORT int64 atomic_get64(vint64* value);

// Characters often written in interfaces, as UTF-8.
#define B_UTF8_ELLIPSIS "\xE2\x80\xA6"
#define B_UTF8_OPEN_QUOTE "\xE2\x80\x9C"
#define B_UTF8_CLOSE_QUOTE "\xE2\x80\x9D"
#define B_UTF8_COPYRIGHT "\xC2\xA9"
#define B_UTF8_REGISTERED "\xC2\xAE"
#define B_UTF8_TRADEMARK "\xE2\x84\xA2"
#define B_UTF8_SMILING_FACE "\xE2\x98\xBB"
#define B_UTF8_HIROSHI "\xE5\xBC\x98"

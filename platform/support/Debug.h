// Debugging aids: assertions and trace output that exist in DEBUG builds only.
#pragma once

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include <OS.h>
#include <SupportDefs.h>

// Writes `message` and a stack-free note to standard error, then stops the program so that a
// debugger attached to it (or the core dump) shows where. Available in every build.
_EXPORT void debugger(const char* message);

#if defined(DEBUG) && DEBUG
// Whether PRINT and SERIAL_PRINT write; one flag per source file, as on the platform.
[[maybe_unused]] static bool _rtDebugFlag = true;
#define SET_DEBUG_ENABLED(flag) (void)(_rtDebugFlag = (flag))
#define IS_DEBUG_ENABLED() _rtDebugFlag
// SERIAL_PRINT and PRINT take a parenthesised printf argument list: PRINT(("x = %d\n", x)).
#define PRINT(ARGS) \
	(void)(_rtDebugFlag && (fprintf(stderr, "%s: ", __func__), fprintf ARGS_STDERR ARGS))
#define ARGS_STDERR(...) (stderr, __VA_ARGS__)
#define SERIAL_PRINT(ARGS) PRINT(ARGS)
// The object's name, then its PrintToStream().
#define PRINT_OBJECT(OBJECT) \
	(void)(_rtDebugFlag && (fprintf(stderr, "%s\t", #OBJECT), (OBJECT).PrintToStream(), true))
// Where it is: the thread, the file, the function and the line.
#define TRACE() \
	(void)fprintf( \
		stderr, "%" PRId32 " %s:%s:%d\n", find_thread(nullptr), __FILE__, __func__, __LINE__)
#define SERIAL_TRACE() TRACE()
#define ASSERT(condition) \
	(void)((condition) || \
		(fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition), \
			debugger("assertion failed"), 0))
#define ASSERT_WITH_MESSAGE(condition, message) \
	(void)((condition) || \
		(fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, message), debugger(message), 0))
#define DEBUGGER(message) debugger(message)
// Marks a place the program must never reach.
#define TRESPASS() DEBUGGER("Should not be here")
// Its argument, in DEBUG builds only.
#define DEBUG_ONLY(argument) argument
#else
#define SET_DEBUG_ENABLED(flag) (void)0
#define IS_DEBUG_ENABLED() false
#define PRINT(ARGS) (void)0
#define SERIAL_PRINT(ARGS) (void)0
#define PRINT_OBJECT(OBJECT) (void)0
#define TRACE() (void)0
#define SERIAL_TRACE() (void)0
#define ASSERT(condition) (void)0
#define ASSERT_WITH_MESSAGE(condition, message) (void)0
#define DEBUGGER(message) (void)0
#define TRESPASS() (void)0
#define DEBUG_ONLY(argument)
#endif

// Checked at compile time in every build.
#define STATIC_ASSERT(condition) static_assert(condition, #condition)

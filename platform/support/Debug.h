// Debugging aids: assertions and trace output that exist in DEBUG builds only.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <SupportDefs.h>

// Writes `message` and a stack-free note to standard error, then stops the program so that a
// debugger attached to it (or the core dump) shows where. Available in every build.
_EXPORT void debugger(const char* message);

#if defined(DEBUG) && DEBUG
// SERIAL_PRINT and PRINT take a parenthesised printf argument list: PRINT(("x = %d\n", x)).
#define PRINT(ARGS) (void)(fprintf(stderr, "%s: ", __func__), fprintf ARGS_STDERR ARGS)
#define ARGS_STDERR(...) (stderr, __VA_ARGS__)
#define TRACE(...) (void)fprintf(stderr, __VA_ARGS__)
#define SERIAL_PRINT(ARGS) PRINT(ARGS)
#define ASSERT(condition) \
	(void)((condition) || \
		(fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition), \
			debugger("assertion failed"), 0))
#define ASSERT_WITH_MESSAGE(condition, message) \
	(void)((condition) || \
		(fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, message), debugger(message), 0))
#define DEBUGGER(message) debugger(message)
#define SET_DEBUG_ENABLED(flag) (void)(flag)
#define IS_DEBUG_ENABLED() true
#else
#define PRINT(ARGS) (void)0
#define TRACE(...) (void)0
#define SERIAL_PRINT(ARGS) (void)0
#define ASSERT(condition) (void)0
#define ASSERT_WITH_MESSAGE(condition, message) (void)0
#define DEBUGGER(message) (void)0
#define SET_DEBUG_ENABLED(flag) (void)0
#define IS_DEBUG_ENABLED() false
#endif

// Checked at compile time in every build.
#define STATIC_ASSERT(condition) static_assert(condition, #condition)

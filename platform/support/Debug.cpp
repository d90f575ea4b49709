// The debugger call behind DEBUGGER and failed ASSERTs.
#include "Debug.h"

void debugger(const char* message)
{
	fprintf(stderr, "debugger() called: %s\n", message != nullptr ? message : "");
	fflush(stderr);
	abort();
}

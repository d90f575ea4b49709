// The constants SupportDefs.h declares.
#include "SupportDefs.h"

const char* B_EMPTY_STRING = "";

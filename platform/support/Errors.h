// The error codes (status_t values) of every kit, by the header name applications include.
#pragma once

#include <SupportDefs.h>

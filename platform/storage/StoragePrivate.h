// Helpers shared by the storage kit's classes.
#pragma once

#include <SupportDefs.h>

namespace saffron {

// The kit's status code for a C library errno value.
status_t StatusForErrno(int error);

} // namespace saffron

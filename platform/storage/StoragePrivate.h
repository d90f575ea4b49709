// Helpers shared by the storage kit's classes.
#pragma once

#include <SupportDefs.h>

namespace saffron {

// The kit's status code for a C library errno value. Exported for the widgets library, whose
// settings store works on files through the C library.
_EXPORT status_t StatusForErrno(int error);

} // namespace saffron

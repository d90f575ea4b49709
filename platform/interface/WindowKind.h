// The window types, looks and feels an application may ask for, and how they go together.
#pragma once

#include <InterfaceDefs.h>

namespace saffron {

// The look and feel `type` stands for; false, leaving both as they were, for B_UNTYPED_WINDOW
// and values that are no type.
bool LookAndFeelOf(window_type type, window_look* look, window_feel* feel);
// The type that stands for `look` and `feel`, or B_UNTYPED_WINDOW.
window_type TypeOf(window_look look, window_feel feel);
// Whether `value` is one of the public looks or feels (the kit's own menu feels are not).
bool IsWindowLook(int32 value);
bool IsWindowFeel(int32 value);

} // namespace saffron

// The application's cursor, which windows show where no view has one of its own.
#pragma once

#include <memory>

#include <SupportDefs.h>

#include "display/PointerShape.h"

namespace saffron {

// Posted to every window when the application's cursor changes.
constexpr uint32 kCursorChangedMessage = '_CUR';

std::shared_ptr<const display::PointerShape> ApplicationCursorShape();
// The pointer moved: after ObscureCursor, it shows again.
void PointerMoved();

} // namespace saffron

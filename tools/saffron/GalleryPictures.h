// The pictures the gallery shows: the clock's gradient and the bitmap view's crocus.
#pragma once

#include <GraphicsDefs.h>
#include <Rect.h>

class BBitmap;

namespace saffron::tool {

// A vertical gradient from `top` to `bottom` over `bounds`, in the 8-bit colour-mapped space in
// which the flicker-free string view composes: a view that shows this bitmap and the string
// view's offscreen copy of it then show the very same colours. Greys come out smoothest, as the
// palette holds a ramp of them. The caller owns the bitmap; null when it cannot be made.
BBitmap* MakeGradient(BRect bounds, rgb_color top, rgb_color bottom);

// A saffron crocus, 150 x 120, in B_RGB32 on B_TRANSPARENT_32_BIT, so that a view drawing it
// over its background shows the background around the flower. The caller owns the bitmap; null
// when it cannot be made.
BBitmap* MakeCrocus();

} // namespace saffron::tool

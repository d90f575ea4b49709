// The window types as looks and feels.
#include "WindowKind.h"

namespace saffron {

namespace {

struct Kind {
	window_type type;
	window_look look;
	window_feel feel;
};

// Types, and pairs of look and feel, each appear once, so a lookup in either direction has a
// single answer.
const Kind kKinds[] = {
	{B_TITLED_WINDOW, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
	{B_MODAL_WINDOW, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL},
	{B_DOCUMENT_WINDOW, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
	{B_BORDERED_WINDOW, B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
	{B_FLOATING_WINDOW, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL},
};

} // namespace

// The outputs are written only on a match; on false they keep what the caller had in them.
bool LookAndFeelOf(window_type type, window_look* look, window_feel* feel)
{
	for (const Kind& kind : kKinds) {
		if (kind.type == type) {
			*look = kind.look;
			*feel = kind.feel;
			return true;
		}
	}
	return false;
}

// Both parts must match: a titled look with a floating feel gives B_UNTYPED_WINDOW.
window_type TypeOf(window_look look, window_feel feel)
{
	for (const Kind& kind : kKinds) {
		if (kind.look == look && kind.feel == feel)
			return kind.type;
	}
	return B_UNTYPED_WINDOW;
}

// Takes a plain number so that an archived one can be tested before it is cast.
bool IsWindowLook(int32 value)
{
	switch (value) {
	case B_BORDERED_WINDOW_LOOK:
	case B_NO_BORDER_WINDOW_LOOK:
	case B_TITLED_WINDOW_LOOK:
	case B_DOCUMENT_WINDOW_LOOK:
	case B_MODAL_WINDOW_LOOK:
	case B_FLOATING_WINDOW_LOOK:
		return true;
	default:
		return false;
	}
}

// Both ends count; the range test relies on the feels having consecutive values.
bool IsWindowFeel(int32 value)
{
	return value >= B_NORMAL_WINDOW_FEEL && value <= B_FLOATING_ALL_WINDOW_FEEL;
}

} // namespace saffron

// The view a scripted "View" specifier names among those a window or a view holds.
#pragma once

#include <Message.h>
#include <View.h>

#include <app/ScriptingPrivate.h>

namespace saffron {

// The view `specifier` (of form `what`) names in `holder`: by name any view below it (as
// FindView), by index or reverse index one of its own. The specifier is popped when one is found;
// with none, the message is answered with the error and `noName` or `noIndex`, and null returned.
template <class Holder>
BView* SpecifiedView(Holder* holder, BMessage* message, const BMessage* specifier, int32 what,
	const char* noName, const char* noIndex)
{
	BView* view = nullptr;
	if (what == B_NAME_SPECIFIER) {
		const char* name = nullptr;
		if (specifier->FindString("name", &name) == B_OK)
			view = holder->FindView(name);
	} else {
		const int32 child = SpecifiedIndex(*specifier, what, holder->CountChildren());
		if (child >= 0)
			view = holder->ChildAt(child);
	}
	if (view == nullptr) {
		const bool byName = what == B_NAME_SPECIFIER;
		ReplyNotUnderstood(
			message, byName ? B_NAME_NOT_FOUND : B_BAD_INDEX, byName ? noName : noIndex);
		return nullptr;
	}
	message->PopSpecifier();
	return view;
}

} // namespace saffron

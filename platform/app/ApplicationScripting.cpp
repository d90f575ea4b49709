// Scripting of the application: its windows and loopers, which it sends messages on to, and its
// name.
#include <Application.h>

#include <string>
#include <vector>

#include <Message.h>
#include <PropertyInfo.h>

#include "ApplicationPrivate.h"
#include "LooperPort.h"
#include "LooperRoster.h"
#include "MessengerAccess.h"
#include "ScriptingPrivate.h"

using saffron::ReplyNotUnderstood;
using saffron::ReplyScripted;

namespace {

// Answers scripting messages in two steps that share this table. ResolveSpecifier matches the
// message first: one for a window or looper is sent on to its target at once, while a count or the
// name stays with the application. Those then reach MessageReceived, which matches them against
// the table again and replies. Whatever the table does not hold goes to BLooper in both steps.
// Targets are found from copied lists of messengers and ids, so no list is locked while a message
// is sent.
property_info sApplicationProperties[] = {
	{"Window", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_NAME_SPECIFIER},
		"Sends the message on to a window, named by its title.", 0, {}, {}, {}},
	{"Window", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "Returns the number of windows.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"Looper", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_NAME_SPECIFIER, B_ID_SPECIFIER},
		"Sends the message on to a looper, named by its name or identified by its thread.", 0, {},
		{}, {}},
	{"Looper", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "Returns the number of loopers.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"Name", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "Returns the application's name.", 0,
		{B_STRING_TYPE}, {}, {}},
	{},
};

// The values are positions in sApplicationProperties, which is what the matching calls return: a
// row added or moved there needs the same change here.
enum ApplicationProperty {
	kWindowByIndex,
	kCountWindows,
	kLooperByIndex,
	kCountLoopers,
	kName,
};

// A messenger for the looper behind `id` if `matches` (given its port) says so, else an invalid
// messenger. Only the port is read, never the looper under its lock: the looper's thread may hold
// that lock while it waits for this one (a window asking the application synchronously).
template <typename Matches> BMessenger LooperMessenger(int64 id, Matches matches)
{
	saffron::LooperRoster& roster = saffron::LooperRoster::Default();
	// The id comes from a list copied earlier, so its looper may be gone by now and have no port.
	const std::shared_ptr<saffron::LooperPort> port = roster.PortFor(id);
	if (port == nullptr || !matches(*port))
		return BMessenger();
	return roster.MessengerFor(id);
}

// The window or looper `specifier` names, or an invalid messenger.
BMessenger FindWindow(const BMessage& specifier, int32 form)
{
	const std::vector<BMessenger> windows = saffron::WindowMessengers();
	if (form != B_NAME_SPECIFIER) {
		// Both index forms are turned into one position in the copied list; a negative result
		// means that the list has no such window.
		const int32 index =
			saffron::SpecifiedIndex(specifier, form, static_cast<int32>(windows.size()));
		return index >= 0 ? windows[index] : BMessenger();
	}
	const char* name = nullptr;
	if (specifier.FindString("name", &name) != B_OK)
		return BMessenger();
	// Titles need not be unique: the first match in the order the windows were made wins. A window
	// deleted since the list was copied gives an invalid messenger and is passed over.
	for (const BMessenger& window : windows) {
		const BMessenger found = LooperMessenger(saffron::MessengerAccess::LooperId(window),
			[&](const saffron::LooperPort& port) { return port.Name() == name; });
		if (found.IsValid())
			return found;
	}
	return BMessenger();
}

BMessenger FindLooper(const BMessage& specifier, int32 form)
{
	const std::vector<int64> ids = saffron::LooperRoster::Default().LooperIds();
	const char* name = nullptr;
	int32 thread = -1;
	switch (form) {
	case B_NAME_SPECIFIER:
		if (specifier.FindString("name", &name) != B_OK)
			return BMessenger();
		for (int64 id : ids) {
			BMessenger found = LooperMessenger(
				id, [&](const saffron::LooperPort& port) { return port.Name() == name; });
			if (found.IsValid())
				return found;
		}
		return BMessenger();
	case B_ID_SPECIFIER:
		// Loopers are identified by thread, and a negative thread marks one that never ran, so a
		// negative id is refused before it could match such a looper.
		if (specifier.FindInt32("id", &thread) != B_OK || thread < 0)
			return BMessenger();
		for (int64 id : ids) {
			BMessenger found = LooperMessenger(
				id, [&](const saffron::LooperPort& port) { return port.Thread() == thread; });
			if (found.IsValid())
				return found;
		}
		return BMessenger();
	default: {
		const int32 index =
			saffron::SpecifiedIndex(specifier, form, static_cast<int32>(ids.size()));
		if (index < 0)
			return BMessenger();
		// The position alone decides here, so the test accepts any port; the result is still
		// invalid if the looper has gone since the ids were copied.
		return LooperMessenger(ids[index], [](const saffron::LooperPort&) { return true; });
	}
	}
}

// Pops the specifier and sends the message on to `target`, or says why it cannot.
void SendOn(BMessage* message, const BMessenger& target, int32 form, const char* what)
{
	// The specifier's form picks both the wording and the error: a name gives B_NAME_NOT_FOUND,
	// while an id or an index gives B_BAD_INDEX.
	if (!target.IsValid()) {
		const bool byName = form == B_NAME_SPECIFIER;
		const std::string text = std::string("No ") + what +
			(byName                          ? " has that name."
					: form == B_ID_SPECIFIER ? " has that id."
											 : " at that index.");
		ReplyNotUnderstood(message, byName ? B_NAME_NOT_FOUND : B_BAD_INDEX, text.c_str());
		return;
	}
	// The target must see only what is left of the specifiers: "Title of Window 2" has to reach
	// the window as "Title". This has to come before the message is forwarded, or the window would
	// be asked for a window of its own.
	message->PopSpecifier();
	if (saffron::ForwardScripted(message, target) != B_OK)
		ReplyNotUnderstood(message, B_BAD_PORT_ID, "The target is gone.");
}

} // namespace

BHandler* BApplication::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	// The matching below reads both the message and the specifier, so a call without either is
	// left to the base class.
	if (message == nullptr || specifier == nullptr)
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	BPropertyInfo info(sApplicationProperties);
	switch (info.FindMatch(message, index, specifier, what, property)) {
	case kWindowByIndex:
		SendOn(message, FindWindow(*specifier, what), what, "window");
		// Null tells the caller that the message has been dealt with, here sent on or answered
		// with an error, so it is not dispatched again.
		return nullptr;
	case kLooperByIndex:
		SendOn(message, FindLooper(*specifier, what), what, "looper");
		return nullptr;
	case kCountWindows:
	case kCountLoopers:
	case kName:
		// The application is itself the target, so the message goes on to MessageReceived, which
		// makes the reply.
		return this;
	default:
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	}
}

status_t BApplication::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// The application's suite and properties go in before those of BLooper, and the first failure
	// ends the call with its status.
	status_t status = data->AddString("suites", "suite/vnd.Be-application");
	if (status == B_OK)
		status = saffron::AddSuiteProperties(data, sApplicationProperties);
	return status == B_OK ? BLooper::GetSupportedSuites(data) : status;
}

void BApplication::MessageReceived(BMessage* message)
{
	saffron::CurrentSpecifier current;
	BMessage reply(B_REPLY);
	// The row that ResolveSpecifier found is not kept, so it is looked up again. A null message
	// counts as no match and takes the default branch.
	switch (message != nullptr ? saffron::MatchProperty(message, sApplicationProperties, &current)
							   : -1) {
	case kCountWindows:
		reply.AddInt32("result", CountWindows());
		break;
	case kCountLoopers:
		reply.AddInt32(
			"result", static_cast<int32>(saffron::LooperRoster::Default().LooperIds().size()));
		break;
	case kName:
		reply.AddString("result", Name() != nullptr ? Name() : "");
		break;
	default:
		// The base class answers in its own way, so this returns before the reply below, which
		// would be a second one.
		BLooper::MessageReceived(message);
		return;
	}
	ReplyScripted(message, &reply, B_OK);
}

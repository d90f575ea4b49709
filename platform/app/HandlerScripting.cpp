// Scripting of handlers: resolving specifiers, the handler's own properties, and the kit's replies.
#include <Handler.h>

#include <vector>

#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <PropertyInfo.h>

#include "ReplyPrivate.h"
#include "ScriptingPrivate.h"

namespace {

// Finds the handler that a message's specifiers name and answers scripted messages.
// ResolveScriptedTarget asks one handler after another until one keeps the message, no specifier
// is left, or the message is answered or forwarded to another looper. HandleHandlerScripting
// serves the properties in this table, and RefuseUnhandledScripting answers scripted messages with
// an error. The table is used both to match requests and to describe the handler in
// GetSupportedSuites.
property_info sHandlerProperties[] = {
	{"Suites", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Returns the suites the handler supports as \"suites\" and their properties as "
		"\"messages\".",
		0, {B_STRING_TYPE}, {}, {}},
	{"Messenger", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Returns a messenger that targets the handler.", 0, {B_MESSENGER_TYPE}, {}, {}},
	{"InternalName", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "Returns the handler's name.", 0,
		{B_STRING_TYPE}, {}, {}},
	{},
};

// The values are row numbers in sHandlerProperties, because MatchProperty returns the row that
// fits: "Messenger" is row 1 and so kMessenger. A new row needs its value at the same place here,
// and must stand before the empty row that ends the table.
enum HandlerProperty {
	kSuites,
	kMessenger,
	kInternalName,
};

} // namespace

namespace saffron {

// Covers the property commands only, so RefuseUnhandledScripting tests for B_GET_SUPPORTED_SUITES
// separately.
bool IsScriptingCommand(uint32 what)
{
	switch (what) {
	case B_GET_PROPERTY:
	case B_SET_PROPERTY:
	case B_CREATE_PROPERTY:
	case B_DELETE_PROPERTY:
	case B_COUNT_PROPERTIES:
	case B_EXECUTE_PROPERTY:
		return true;
	default:
		return false;
	}
}

void ReplyNotUnderstood(BMessage* message, status_t error, const char* text)
{
	BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
	reply.AddInt32("error", error);
	reply.AddString("message", text);
	message->SendReply(&reply);
}

void ReplyScripted(BMessage* message, BMessage* reply, status_t error, const char* text)
{
	reply->what = B_REPLY;
	// The reply may come with an error already in it; removing that first leaves the sender
	// exactly one to read.
	reply->RemoveName("error");
	reply->AddInt32("error", error);
	if (error != B_OK && text != nullptr)
		reply->AddString("message", text);
	message->SendReply(reply);
}

status_t ForwardScripted(BMessage* message, const BMessenger& target)
{
	if (!target.IsValid())
		return B_BAD_PORT_ID;
	// The origin is shared: whichever copy is answered answers the sender, and the sender hears
	// B_NO_REPLY only once both are gone unanswered.
	return PostWithOrigin(*message, target, ReplyAccess::Origin(message));
}

// Turns an index or reverse index specifier into an index from 0, or gives -1 when the field is
// missing, the form is another or the index is out of range.
int32 SpecifiedIndex(const BMessage& specifier, int32 form, int32 count)
{
	int32 index = 0;
	if (specifier.FindInt32("index", &index) != B_OK)
		return -1;
	// Reverse indexes count from 1 at the end: with a count of 5, 1 gives 4 and 5 gives 0, while 0
	// and 6 are refused.
	if (form == B_REVERSE_INDEX_SPECIFIER) {
		if (index < 1 || index > count)
			return -1;
		return count - index;
	}
	if (form != B_INDEX_SPECIFIER || index < 0 || index >= count)
		return -1;
	return index;
}

// Null means that nothing is left to dispatch here, as the message was answered, forwarded or
// dealt with by a handler. The looper must be locked, since CountHandlers asserts it.
BHandler* ResolveScriptedTarget(BLooper* looper, BHandler* handler, BMessage* message)
{
	// A handler may hand the message to another without consuming a specifier; more such steps
	// than the looper has handlers can only be a cycle.
	int32 stepsWithoutPop = 0;
	BHandler* target = handler;
	for (;;) {
		int32 index = -1;
		BMessage specifier;
		int32 form = B_NO_SPECIFIER;
		const char* property = nullptr;
		const status_t status = message->GetCurrentSpecifier(&index, &specifier, &form, &property);
		if (status != B_OK) {
			ReplyNotUnderstood(message, status, "The specifier names no property.");
			return nullptr;
		}
		BHandler* next = target->ResolveSpecifier(message, index, &specifier, form, property);
		// No reply is sent here, so a ResolveSpecifier that returns null must have seen to the
		// answer itself, as BHandler's does.
		if (next == nullptr)
			return nullptr;
		BLooper* owner = next->Looper();
		if (owner != looper) {
			// A handler of another looper: it resolves the rest there.
			if (owner == nullptr || ForwardScripted(message, BMessenger(next, owner)) != B_OK)
				ReplyNotUnderstood(message, B_BAD_HANDLER, "The target handler is gone.");
			return nullptr;
		}
		// The index is read again because ResolveSpecifier may have popped specifiers. A handler
		// that returns itself takes the message with the specifiers still on it, and a negative
		// index means that none are left.
		int32 after = -1;
		message->GetCurrentSpecifier(&after);
		if (next == target || after < 0)
			return next;
		// With 3 handlers, three steps in a row without a pop are allowed and the fourth ends the
		// search. A pop is progress, so the count then starts again.
		if (after == index && ++stepsWithoutPop > looper->CountHandlers()) {
			ReplyNotUnderstood(
				message, B_BAD_SCRIPT_SYNTAX, "The specifiers lead round in a circle.");
			return nullptr;
		}
		if (after != index)
			stepsWithoutPop = 0;
		target = next;
	}
}

bool GetCurrentSpecifier(BMessage* message, CurrentSpecifier* current)
{
	return message->GetCurrentSpecifier(
			   &current->index, &current->specifier, &current->form, &current->property) == B_OK;
}

// Returns the row of properties that fits the current specifier, or -1 when there is no specifier
// or no fitting row. The specifier's parts stay in current for the caller.
int32 MatchProperty(BMessage* message, property_info* properties, CurrentSpecifier* current)
{
	if (!GetCurrentSpecifier(message, current))
		return -1;
	BPropertyInfo info(properties);
	return info.FindMatch(
		message, current->index, &current->specifier, current->form, current->property);
}

status_t AddSuiteProperties(BMessage* data, property_info* properties)
{
	BPropertyInfo info(properties);
	const ssize_t size = info.FlattenedSize();
	// A negative size is an error code and must be caught before the cast to size_t, which would
	// turn it into a huge length.
	if (size < 0)
		return static_cast<status_t>(size);
	std::vector<char> bytes(static_cast<size_t>(size));
	const status_t status = info.Flatten(bytes.data(), size);
	if (status != B_OK)
		return status;
	// The false marks the items as varying in size, since a derived class may add a property list
	// of another length under the same name.
	return data->AddData("messages", B_PROPERTY_INFO_TYPE, bytes.data(), size, false);
}

bool HandleHandlerScripting(BHandler* handler, BMessage* message)
{
	if (message->what == B_GET_SUPPORTED_SUITES) {
		BMessage reply(B_REPLY);
		// The suites are put into the reply while the arguments are evaluated, so ReplyScripted
		// sends them together with the status of that call.
		ReplyScripted(message, &reply, handler->GetSupportedSuites(&reply));
		return true;
	}
	if (message->what != B_GET_PROPERTY)
		return false;
	CurrentSpecifier current;
	BMessage reply(B_REPLY);
	switch (MatchProperty(message, sHandlerProperties, &current)) {
	case kSuites:
		ReplyScripted(message, &reply, handler->GetSupportedSuites(&reply));
		return true;
	case kMessenger:
		reply.AddMessenger("result", BMessenger(handler));
		ReplyScripted(message, &reply, B_OK);
		return true;
	case kInternalName:
		// A handler may have no name; the sender then gets an empty string and not an error.
		reply.AddString("result", handler->Name() != nullptr ? handler->Name() : "");
		ReplyScripted(message, &reply, B_OK);
		return true;
	default:
		return false;
	}
}

// Ordinary messages pass without a reply; only those with specifiers or a scripting command are
// refused.
void RefuseUnhandledScripting(BMessage* message)
{
	if (message->HasSpecifiers() || IsScriptingCommand(message->what) ||
		message->what == B_GET_SUPPORTED_SUITES)
		ReplyNotUnderstood(message, B_BAD_SCRIPT_SYNTAX, "Didn't understand the specifier(s).");
}

} // namespace saffron

// A match returns this handler and pops nothing, so ResolveScriptedTarget stops here and the
// property can still be read from the message. Without a match the sender is answered before null
// is returned.
BHandler* BHandler::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo info(sHandlerProperties);
	if (message != nullptr && info.FindMatch(message, index, specifier, what, property) >= 0)
		return this;
	if (message != nullptr)
		saffron::ReplyNotUnderstood(
			message, B_BAD_SCRIPT_SYNTAX, "Didn't understand the specifier(s).");
	return nullptr;
}

// Adds to data without clearing it, so the suites of derived classes can stand beside this one.
status_t BHandler::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	status_t status = data->AddString("suites", "suite/vnd.Be-handler");
	if (status != B_OK)
		return status;
	return saffron::AddSuiteProperties(data, sHandlerProperties);
}

// What every scriptable class of the kit shares: its replies, forwarding and index arithmetic.
#pragma once

#include <Message.h>
#include <Messenger.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;
struct property_info;

namespace saffron {

// B_GET_PROPERTY, B_SET_PROPERTY, B_CREATE_PROPERTY, B_DELETE_PROPERTY, B_COUNT_PROPERTIES and
// B_EXECUTE_PROPERTY.
bool IsScriptingCommand(uint32 what);

// Answers `message` with B_MESSAGE_NOT_UNDERSTOOD carrying "error" (int32) and "message" (a
// sentence saying what went wrong).
void ReplyNotUnderstood(BMessage* message, status_t error, const char* text);
// Answers with `reply` (whose what code becomes B_REPLY) and "error" (int32); with a failure, also
// `text` as "message".
void ReplyScripted(BMessage* message, BMessage* reply, status_t error, const char* text = nullptr);

// Queues `message` at `target` with the reply address it came with, so that the handler that
// resolves it there answers the original sender. B_BAD_PORT_ID when the target is gone.
status_t ForwardScripted(BMessage* message, const BMessenger& target);

// The item an index or reverse-index specifier names among `count` items (a reverse index of 1
// is the last item), or -1 for any other form or an index outside them.
int32 SpecifiedIndex(const BMessage& specifier, int32 form, int32 count);

// The current specifier of a scripted message, as GetCurrentSpecifier gives it.
struct CurrentSpecifier {
	int32 index = -1;
	BMessage specifier;
	int32 form = 0;
	const char* property = nullptr;
};
// False when the message has no current specifier.
bool GetCurrentSpecifier(BMessage* message, CurrentSpecifier* current);
// The index of the entry of `properties` that the current specifier of `message` matches, or -1.
int32 MatchProperty(BMessage* message, property_info* properties, CurrentSpecifier* current);

// Adds the flattened table of `properties` to `data` as "messages", as GetSupportedSuites does.
status_t AddSuiteProperties(BMessage* data, property_info* properties);

// The part of BHandler::MessageReceived that answers B_GET_SUPPORTED_SUITES and the handler's
// own properties; true when it answered.
bool HandleHandlerScripting(BHandler* handler, BMessage* message);
// At the end of the handler chain: answers a scripting message nobody took with
// B_MESSAGE_NOT_UNDERSTOOD.
void RefuseUnhandledScripting(BMessage* message);

// Resolves the current specifiers of `message`, which came to `handler` in `looper`, by asking
// each handler in turn for the next: the handler to dispatch to, or null when a handler answered
// the message itself or sent it on to another looper.
BHandler* ResolveScriptedTarget(BLooper* looper, BHandler* handler, BMessage* message);

} // namespace saffron

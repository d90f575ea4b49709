// Scripting of controls: label, value and whether the control is enabled.
#include <Control.h>

#include <Message.h>
#include <PropertyInfo.h>

#include <app/ScriptingPrivate.h>

using saffron::ReplyScripted;

namespace {

// Lets scripts read and set a control's label, value and enabled state. ResolveSpecifier() claims
// messages that match this table, and _HandleScripting() later matches them against the same table
// to choose the property. Sets go through the virtual setters, so they redraw as calls from code
// do. What does not match is left to BView.
property_info sControlProperties[] = {
	{"Label", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The control's label.", 0,
		{B_STRING_TYPE}, {}, {}},
	{"Value", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The control's value; setting it does not invoke the control.", 0, {B_INT32_TYPE}, {}, {}},
	{"Enabled", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the control is enabled.", 0, {B_BOOL_TYPE}, {}, {}},
	{},
};

// These are row indexes into sControlProperties, so both must keep the same order: "Value" is row
// 1 and kValue is 1. The empty row stays last, as it ends the table.
enum ControlProperty {
	kLabel,
	kValue,
	kEnabled,
};

} // namespace

BHandler* BControl::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo info(sControlProperties);
	if (message != nullptr && info.FindMatch(message, index, specifier, what, property) >= 0)
		return this;
	return BView::ResolveSpecifier(message, index, specifier, what, property);
}

status_t BControl::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	status_t status = data->AddString("suites", "suite/vnd.Be-control");
	if (status == B_OK)
		status = saffron::AddSuiteProperties(data, sControlProperties);
	// BView adds its suites to the same message, but only after this class's own were added
	// without error.
	return status == B_OK ? BView::GetSupportedSuites(data) : status;
}

bool BControl::_HandleScripting(BMessage* message)
{
	if (message->what != B_GET_PROPERTY && message->what != B_SET_PROPERTY)
		return false;
	saffron::CurrentSpecifier current;
	const int32 match = saffron::MatchProperty(message, sControlProperties, &current);
	// False makes MessageReceived() pass the message on to BView.
	if (match < 0)
		return false;
	const bool set = message->what == B_SET_PROPERTY;
	BMessage reply(B_REPLY);
	const char* label = nullptr;
	int32 value = 0;
	bool enabled = false;
	switch (match) {
	case kLabel:
		// A set whose "data" is missing or of another type changes nothing. It is answered with an
		// error and still counts as handled, so BView does not get it as well.
		if (!set)
			reply.AddString("result", Label() != nullptr ? Label() : "");
		else if (message->FindString("data", &label) == B_OK)
			SetLabel(label);
		else {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The label must be a string in \"data\".");
			return true;
		}
		break;
	case kValue:
		if (!set)
			reply.AddInt32("result", Value());
		else if (message->FindInt32("data", &value) == B_OK)
			SetValue(value);
		else {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The value must be an int32 in \"data\".");
			return true;
		}
		break;
	case kEnabled:
		if (!set)
			reply.AddBool("result", IsEnabled());
		else if (message->FindBool("data", &enabled) == B_OK)
			SetEnabled(enabled);
		else {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The value must be a bool in \"data\".");
			return true;
		}
		break;
	default:
		return false;
	}
	// A successful set arrives here without a "result" field.
	ReplyScripted(message, &reply, B_OK);
	return true;
}

// Scripting of views: frame, hidden state, and the child views.
#include <View.h>

#include <Message.h>
#include <PropertyInfo.h>

#include <app/ScriptingPrivate.h>

#include "ViewSpecifierPrivate.h"

using saffron::ReplyNotUnderstood;
using saffron::ReplyScripted;

namespace {

// Lets scripts read and set a view's frame and hidden state, count its children and reach the
// views below it. ResolveSpecifier finds the handler a message is meant for, and _HandleScripting
// then carries out the property and replies. Both match against this table and compare the row
// number with ViewProperty, so rows and enum values must keep the same order. The empty row ends
// the table.
property_info sViewProperties[] = {
	{"Frame", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The view's frame in its parent's coordinates.", 0, {B_RECT_TYPE}, {}, {}},
	{"Hidden", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the view is hidden (getting it counts hidden parents too).", 0, {B_BOOL_TYPE}, {},
		{}},
	{"View", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_NAME_SPECIFIER},
		"A child view by index, or any view below this one by name.", 0, {}, {}, {}},
	{"View", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "Returns the number of child views.", 0,
		{B_INT32_TYPE}, {}, {}},
	{},
};

// Two rows share the name "View" and are told apart by command and specifier: a count request
// gives row 3, kCountViews, not row 2.
enum ViewProperty {
	kFrame,
	kHidden,
	kView,
	kCountViews,
};

} // namespace

BHandler* BView::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	if (message == nullptr || specifier == nullptr)
		return BHandler::ResolveSpecifier(message, index, specifier, what, property);
	BPropertyInfo info(sViewProperties);
	const int32 match = info.FindMatch(message, index, specifier, what, property);
	if (match < 0)
		return BHandler::ResolveSpecifier(message, index, specifier, what, property);
	// The other properties belong to this view, so it is the target itself.
	if (match != kView)
		return this;
	return saffron::SpecifiedView(this, message, specifier, what,
		"No view below this one has that name.", "No child view at that index.");
}

status_t BView::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	status_t status = data->AddString("suites", "suite/vnd.Be-view");
	if (status == B_OK)
		status = saffron::AddSuiteProperties(data, sViewProperties);
	// The base class adds its own suites after this one; if adding failed, the error is returned
	// without asking it.
	return status == B_OK ? BHandler::GetSupportedSuites(data) : status;
}

bool BView::_HandleScripting(BMessage* message)
{
	if (message->what != B_GET_PROPERTY && message->what != B_SET_PROPERTY &&
		message->what != B_COUNT_PROPERTIES)
		return false;
	saffron::CurrentSpecifier current;
	const int32 match = saffron::MatchProperty(message, sViewProperties, &current);
	// False tells the caller that no reply was sent. A child specifier names another handler, so
	// ResolveSpecifier deals with it.
	if (match < 0 || match == kView)
		return false;
	const bool set = message->what == B_SET_PROPERTY;
	BMessage reply(B_REPLY);
	BRect frame;
	bool hidden = false;
	switch (match) {
	case kFrame:
		if (!set) {
			reply.AddRect("result", Frame());
			break;
		}
		// Checked before anything moves, so a bad message leaves the frame as it was.
		if (message->FindRect("data", &frame) != B_OK || !frame.IsValid()) {
			ReplyScripted(
				message, &reply, B_BAD_VALUE, "The frame must be a valid rectangle in \"data\".");
			return true;
		}
		// Width is right minus left: the frame (10, 10, 109, 59) moves the view to (10, 10) and
		// resizes it to 99 by 49.
		MoveTo(frame.LeftTop());
		ResizeTo(frame.Width(), frame.Height());
		break;
	case kHidden:
		if (!set) {
			reply.AddBool("result", IsHidden());
			break;
		}
		if (message->FindBool("data", &hidden) != B_OK) {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The value must be a bool in \"data\".");
			return true;
		}
		// Acts on this view alone, so a get may still answer true after false was set, if a parent
		// is hidden.
		if (hidden)
			Hide();
		else
			Show();
		break;
	case kCountViews:
		reply.AddInt32("result", CountChildren());
		break;
	default:
		return false;
	}
	ReplyScripted(message, &reply, B_OK);
	return true;
}

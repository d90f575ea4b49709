// Scripting of windows: title, frame, hidden and minimized state, look, feel, flags, workspaces,
// and the views the window holds.
#include <Window.h>

#include <Message.h>
#include <PropertyInfo.h>
#include <View.h>

#include <app/ScriptingPrivate.h>

#include "ViewSpecifierPrivate.h"
#include "WindowKind.h"

using saffron::ReplyNotUnderstood;
using saffron::ReplyScripted;

namespace {

// "View" has two rows because its uses end in different places: with an index or name,
// ResolveSpecifier looks for the view itself, while a direct count is answered by the window. The
// empty row ends the table.
property_info sWindowProperties[] = {
	{"Title", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The window's title.", 0,
		{B_STRING_TYPE}, {}, {}},
	{"Frame", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The window's content area in screen coordinates.", 0, {B_RECT_TYPE}, {}, {}},
	{"Hidden", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the window is hidden.", 0, {B_BOOL_TYPE}, {}, {}},
	{"Minimize", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the window is minimized.", 0, {B_BOOL_TYPE}, {}, {}},
	{"Look", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The window's look (window_look).", 0, {B_INT32_TYPE}, {}, {}},
	{"Feel", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The window's feel (window_feel).", 0, {B_INT32_TYPE}, {}, {}},
	{"Flags", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The window's flags.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"Workspaces", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The workspaces the window is on.", 0, {B_INT32_TYPE}, {}, {}},
	{"View", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_NAME_SPECIFIER},
		"A view at the top of the window by index, or any view of the window by name.", 0, {}, {},
		{}},
	{"View", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER},
		"Returns the number of views at the top of the window.", 0, {B_INT32_TYPE}, {}, {}},
	{},
};

// Row numbers of sWindowProperties, which the matching functions return. The order must be that of
// the table: kTitle is row 0 and kCountViews row 9, the second "View". A row added in one place
// only would shift the meaning of those after it.
enum WindowProperty {
	kTitle,
	kFrame,
	kHidden,
	kMinimize,
	kLook,
	kFeel,
	kFlags,
	kWorkspaces,
	kView,
	kCountViews,
};

} // namespace

BHandler* BWindow::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	// Without a message or specifier there is nothing to match against the table, so the base
	// class decides.
	if (message == nullptr || specifier == nullptr)
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	BPropertyInfo info(sWindowProperties);
	const int32 match = info.FindMatch(message, index, specifier, what, property);
	if (match < 0)
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	// The window answers its own properties, including the count of views, in _HandleScripting.
	if (match != kView)
		return this;
	return saffron::SpecifiedView(this, message, specifier, what,
		"No view of the window has that name.", "No view at that index.");
}

status_t BWindow::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// Each step runs only if the one before succeeded, and the first error is returned. The base
	// class adds its suites last.
	status_t status = data->AddString("suites", "suite/vnd.Be-window");
	if (status == B_OK)
		status = saffron::AddSuiteProperties(data, sWindowProperties);
	return status == B_OK ? BLooper::GetSupportedSuites(data) : status;
}

// _HandleScripting calls this for the four int32 properties only, so the default case is
// kWorkspaces. Flags and workspaces are unsigned; a mask with its top bit set goes out as a
// negative number and _SetScriptedNumber turns it back into the same bits.
int32 BWindow::_ScriptedNumber(int32 property) const
{
	switch (property) {
	case kLook:
		return Look();
	case kFeel:
		return Feel();
	case kFlags:
		return static_cast<int32>(Flags());
	default:
		return static_cast<int32>(Workspaces());
	}
}

// The setters called here assert that the window is locked, so the caller must hold the lock. An
// error from one of them is passed back for the reply.
status_t BWindow::_SetScriptedNumber(int32 property, int32 value)
{
	switch (property) {
	case kLook:
		// Checked before it is made a window_look, which holds only the looks' values.
		return saffron::IsWindowLook(value) ? SetLook(static_cast<window_look>(value))
											: B_BAD_VALUE;
	case kFeel:
		return SetFeel(static_cast<window_feel>(value));
	case kFlags:
		return SetFlags(static_cast<uint32>(value));
	default:
		SetWorkspaces(static_cast<uint32>(value));
		return B_OK;
	}
}

// Returns true once a reply has been sent, for failures too, and false when the message is not for
// this table and the caller must deal with it.
bool BWindow::_HandleScripting(BMessage* message)
{
	if (message->what != B_GET_PROPERTY && message->what != B_SET_PROPERTY &&
		message->what != B_COUNT_PROPERTIES)
		return false;
	saffron::CurrentSpecifier current;
	const int32 match = saffron::MatchProperty(message, sWindowProperties, &current);
	// Messages for a view are meant for the handler that ResolveSpecifier finds, so the window
	// does not answer them itself.
	if (match < 0 || match == kView)
		return false;
	const bool set = message->what == B_SET_PROPERTY;
	BMessage reply(B_REPLY);
	const char* text = nullptr;
	BRect frame;
	bool flag = false;
	// Cases that succeed break out to the common B_OK reply at the end. Those that fail send their
	// own reply and return, so that no message is answered twice.
	switch (match) {
	case kTitle:
		if (!set) {
			reply.AddString("result", Title());
			break;
		}
		if (message->FindString("data", &text) != B_OK) {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The title must be a string in \"data\".");
			return true;
		}
		SetTitle(text);
		break;
	case kFrame:
		if (!set) {
			reply.AddRect("result", Frame());
			break;
		}
		// Checked before the window is touched, so a bad rectangle neither moves nor resizes it.
		if (message->FindRect("data", &frame) != B_OK || !frame.IsValid()) {
			ReplyScripted(
				message, &reply, B_BAD_VALUE, "The frame must be a valid rectangle in \"data\".");
			return true;
		}
		MoveTo(frame.LeftTop());
		// The size is right minus left and bottom minus top: (10, 10, 309, 209) asks for 299 by
		// 199. The size limits still apply, so the frame may end up different.
		ResizeTo(frame.Width(), frame.Height());
		break;
	case kHidden:
	case kMinimize:
		if (!set) {
			reply.AddBool("result", match == kHidden ? IsHidden() : IsMinimized());
			break;
		}
		if (message->FindBool("data", &flag) != B_OK) {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The value must be a bool in \"data\".");
			return true;
		}
		if (match == kMinimize)
			Minimize(flag);
		else if (flag)
			Hide();
		else
			Show();
		break;
	case kLook:
	case kFeel:
	case kFlags:
	case kWorkspaces: {
		if (!set) {
			reply.AddInt32("result", _ScriptedNumber(match));
			break;
		}
		int32 value = 0;
		if (message->FindInt32("data", &value) != B_OK) {
			ReplyScripted(message, &reply, B_BAD_VALUE, "The value must be an int32 in \"data\".");
			return true;
		}
		// The setter's own status goes into the reply: a number that is no public look, for
		// example, gives B_BAD_VALUE and leaves the look unchanged.
		const status_t status = _SetScriptedNumber(match, value);
		if (status != B_OK) {
			ReplyScripted(message, &reply, status, "The window has no such value.");
			return true;
		}
		break;
	}
	case kCountViews:
		// Counts only the views directly in the window, the same ones an index specifier chooses
		// from.
		reply.AddInt32("result", CountChildren());
		break;
	default:
		return false;
	}
	// After a get or a count the reply holds "result"; after a set it carries only the status.
	ReplyScripted(message, &reply, B_OK);
	return true;
}

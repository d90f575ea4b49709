// BNotification: what a notification says and does, sent to the application's notification
// window.
#include "Notification.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <Application.h>
#include <Bitmap.h>

#include "NotificationPrivate.h"

// Collects what a sender sets on a notification and, in Send(), copies it into a
// NotificationContent for the application's notification window. The setters only store, so a
// change made after Send() shows once Send() is called again. The window gets its own copy of
// everything, the icon included, so this object may be deleted as soon as Send() returns. Strings
// and pointers handed out by the getters stay owned by this object.
BNotification::BNotification(notification_type type) :
	fType(type),
	fProgress(0)
{
	if (be_app != nullptr)
		fSourceSignature = be_app->Signature();
	// The C library's short name for the running program, so it is set even when there is no
	// be_app.
	fSourceName = program_invocation_short_name;
}

BNotification::~BNotification() = default;

status_t BNotification::InitCheck() const
{
	// Relies on the enum running from 0 to 3 in order: a cast value such as 7 fails here, and
	// Send() then refuses it.
	return fType >= B_INFORMATION_NOTIFICATION && fType <= B_PROGRESS_NOTIFICATION ? B_OK
																				   : B_BAD_VALUE;
}

notification_type BNotification::Type() const
{
	return fType;
}

const char* BNotification::SourceSignature() const
{
	return fSourceSignature.String();
}

const char* BNotification::SourceName() const
{
	return fSourceName.String();
}

const char* BNotification::Group() const
{
	return fGroup.String();
}

void BNotification::SetGroup(const BString& group)
{
	fGroup = group;
}

const char* BNotification::Title() const
{
	return fTitle.String();
}

void BNotification::SetTitle(const BString& title)
{
	fTitle = title;
}

const char* BNotification::Content() const
{
	return fContent.String();
}

void BNotification::SetContent(const BString& content)
{
	fContent = content;
}

const char* BNotification::MessageID() const
{
	return fID.String();
}

void BNotification::SetMessageID(const BString& id)
{
	fID = id;
}

float BNotification::Progress() const
{
	return fProgress;
}

void BNotification::SetProgress(float progress)
{
	// std::clamp would pass NaN through, as each comparison with NaN is false, so NaN becomes 0
	// first; 1.7 becomes 1.
	fProgress = std::isnan(progress) ? 0 : std::clamp(progress, 0.0f, 1.0f);
}

const char* BNotification::OnClickApp() const
{
	return fApp.String();
}

void BNotification::SetOnClickApp(const BString& app)
{
	fApp = app;
}

const entry_ref* BNotification::OnClickFile() const
{
	return fFile.get();
}

status_t BNotification::SetOnClickFile(const entry_ref* file)
{
	fFile = file != nullptr ? std::make_unique<entry_ref>(*file) : nullptr;
	return B_OK;
}

status_t BNotification::AddOnClickRef(const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	fRefs.push_back(*ref);
	return B_OK;
}

int32 BNotification::CountOnClickRefs() const
{
	return int32(fRefs.size());
}

const entry_ref* BNotification::OnClickRefAt(int32 index) const
{
	// Null for an index out of range. The pointer leads into the vector, so a later
	// AddOnClickRef() can invalidate it.
	return index >= 0 && size_t(index) < fRefs.size() ? &fRefs[size_t(index)] : nullptr;
}

status_t BNotification::AddOnClickArg(const BString& arg)
{
	fArguments.push_back(arg);
	return B_OK;
}

int32 BNotification::CountOnClickArgs() const
{
	return int32(fArguments.size());
}

const char* BNotification::OnClickArgAt(int32 index) const
{
	return index >= 0 && size_t(index) < fArguments.size() ? fArguments[size_t(index)].String()
														   : nullptr;
}

const BBitmap* BNotification::Icon() const
{
	return fIcon.get();
}

status_t BNotification::SetIcon(const BBitmap* icon)
{
	if (icon == nullptr) {
		fIcon.reset();
		return B_OK;
	}
	// The copy is made and checked before fIcon changes, so a failure leaves the former icon in
	// place.
	auto copy = std::make_unique<BBitmap>(icon);
	if (copy->InitCheck() != B_OK)
		return B_BAD_VALUE;
	fIcon = std::move(copy);
	return B_OK;
}

status_t BNotification::Send(bigtime_t timeout)
{
	if (InitCheck() != B_OK)
		return B_BAD_VALUE;
	saffron::NotificationContent content;
	content.type = fType;
	content.group = fGroup;
	content.title = fTitle;
	content.content = fContent;
	content.id = fID;
	content.progress = fProgress;
	content.app = fApp;
	// The on-click file goes ahead of the added references: file A with references B and C gives
	// A, B, C.
	if (fFile != nullptr)
		content.refs.push_back(*fFile);
	content.refs.insert(content.refs.end(), fRefs.begin(), fRefs.end());
	content.arguments = fArguments;
	if (fIcon != nullptr)
		content.icon = std::make_shared<BBitmap>(fIcon.get());
	saffron::NotificationWindow* window = saffron::NotificationWindow::Default();
	// The window runs in its own thread, so its views are touched only under its lock; locking
	// fails if it has quit since Default() returned it.
	if (!window->Lock())
		return B_ERROR;
	window->ShowNotification(content, timeout < 0 ? 10000000 : timeout);
	window->Unlock();
	return B_OK;
}

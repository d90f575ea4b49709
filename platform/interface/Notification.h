// BNotification: a short message from the application, shown for a while in a corner of the
// screen.
#pragma once

#include <memory>
#include <vector>

#include <Entry.h>
#include <String.h>
#include <SupportDefs.h>

class BBitmap;

enum notification_type {
	B_INFORMATION_NOTIFICATION,
	B_IMPORTANT_NOTIFICATION,
	B_ERROR_NOTIFICATION,
	B_PROGRESS_NOTIFICATION,
};

// Sent, a notification shows at the top right of the screen, below those shown before it, with
// its icon, group, title and content (and a bar for progress), its kind marked by the colour of
// its left edge: blue for information, orange for important, red for errors, green for
// progress. It goes when its time is up or when clicked; a click also launches the on-click
// application (with the on-click file, references and arguments) when one is set. Sending a
// notification whose message id matches one still shown from this application replaces that
// one and starts its time again, as a progress notification does to show how far it has got.
// The notifications are the application's own: they go with it.
class _EXPORT BNotification {
public:
	explicit BNotification(notification_type type);
	virtual ~BNotification();

	status_t InitCheck() const;
	notification_type Type() const;

	// The application that sends it: its signature and its name ("" with no application).
	const char* SourceSignature() const;
	const char* SourceName() const;

	const char* Group() const;
	void SetGroup(const BString& group);
	const char* Title() const;
	void SetTitle(const BString& title);
	const char* Content() const;
	void SetContent(const BString& content);
	const char* MessageID() const;
	void SetMessageID(const BString& id);
	// From 0 to 1, for B_PROGRESS_NOTIFICATION; kept within that range.
	float Progress() const;
	void SetProgress(float progress);

	const char* OnClickApp() const;
	void SetOnClickApp(const BString& app);
	// Null when none is set.
	const entry_ref* OnClickFile() const;
	status_t SetOnClickFile(const entry_ref* file);
	status_t AddOnClickRef(const entry_ref* ref);
	int32 CountOnClickRefs() const;
	const entry_ref* OnClickRefAt(int32 index) const;
	status_t AddOnClickArg(const BString& arg);
	int32 CountOnClickArgs() const;
	const char* OnClickArgAt(int32 index) const;

	// A copy is kept; null takes the icon away. B_BAD_VALUE for an icon the kit cannot copy.
	const BBitmap* Icon() const;
	status_t SetIcon(const BBitmap* icon);

	// Shows it for `timeout` microseconds (negative: 10 seconds). B_OK once it is shown.
	status_t Send(bigtime_t timeout = -1);

private:
	notification_type fType;
	BString fSourceSignature;
	BString fSourceName;
	BString fGroup;
	BString fTitle;
	BString fContent;
	BString fID;
	float fProgress;
	BString fApp;
	std::unique_ptr<entry_ref> fFile;
	std::vector<entry_ref> fRefs;
	std::vector<BString> fArguments;
	std::unique_ptr<BBitmap> fIcon;
};

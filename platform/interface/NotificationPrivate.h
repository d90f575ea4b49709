// The window that shows the application's notifications, one view each, stacked.
#pragma once

#include <memory>
#include <vector>

#include <Bitmap.h>
#include <Entry.h>
#include <MessageRunner.h>
#include <String.h>
#include <View.h>
#include <Window.h>

class BNotification;

namespace saffron {

// What a notification view shows and does when clicked, copied from the BNotification sent.
struct NotificationContent {
	int32 type = 0;
	BString group;
	BString title;
	BString content;
	BString id;
	float progress = 0;
	BString app;
	std::vector<entry_ref> refs;
	std::vector<BString> arguments;
	std::shared_ptr<BBitmap> icon;
};

class NotificationView : public BView {
public:
	NotificationView(const NotificationContent& content, float width);

	const NotificationContent& Content() const { return fContent; }
	void SetContent(const NotificationContent& content);
	// Restarts the time it stays: when it is up, the window hears kNotificationExpired.
	void StartTimer(BMessenger window, bigtime_t timeout);

	void Draw(BRect update) override;
	void MouseDown(BPoint where) override;

	static constexpr uint32 kNotificationExpired = '_NEX';
	static constexpr uint32 kNotificationClicked = '_NCL';

private:
	// The content's lines, wrapped to the view's width, and the height they need.
	void _Wrap();

	NotificationContent fContent;
	std::vector<BString> fLines;
	std::unique_ptr<BMessageRunner> fTimer;
};

// Made on the first notification sent; it quits with the application's other windows, and is
// made again for a notification sent after that.
class NotificationWindow : public BWindow {
public:
	static NotificationWindow* Default();
	// The notifications shown now (for tests).
	static int32 CountShown();

	// Shows it, or replaces the one shown with its message id.
	void ShowNotification(const NotificationContent& content, bigtime_t timeout);

	void MessageReceived(BMessage* message) override;

private:
	NotificationWindow();

	NotificationView* _ViewWithID(const BString& id) const;
	void _Remove(NotificationView* view);
	// Stacks the views from the top and fits the window to them at the screen's top right.
	void _Arrange();
};

} // namespace saffron

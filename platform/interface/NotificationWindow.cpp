// The application's notification window: a column of notification views at the screen's top
// right, each drawn with its kind's colour, going when its time is up or when clicked.
#include "NotificationPrivate.h"

#include <mutex>

#include <Roster.h>
#include <Screen.h>

namespace saffron {

namespace {

// Keeps one child view for each notification shown and fits the window around them.
// ShowNotification() updates the view with the same message id or adds one, starts its timer, and
// lets _Arrange() stack the views. A view never removes itself: its timer and its MouseDown() send
// the window a message holding the view's address. MessageReceived() looks that address up among
// the children before using it, since the view may already be deleted. When the last view goes the
// window hides, to be shown again by the next notification.
constexpr float kWidth = 300;
constexpr float kMargin = 10;
constexpr float kPadding = 8;
constexpr float kIconSize = 32;
constexpr float kLineHeight = 15;
constexpr float kBarHeight = 10;

// The numbers follow the order of notification_type; 0 and unknown values get the information
// colour.
rgb_color KindColor(int32 type)
{
	switch (type) {
	case 1: // important
		return {230, 140, 30, 255};
	case 2: // error
		return {210, 40, 40, 255};
	case 3: // progress
		return {60, 170, 80, 255};
	default:
		return {50, 110, 200, 255};
	}
}

// The words of `text` in lines no wider than `width` in `view`'s font; a word wider than a line
// has one to itself.
std::vector<BString> WrapWords(const BView* view, const BString& text, float width)
{
	// `word` gathers characters and `line` gathers words joined by one space, so runs of spaces
	// collapse. Splitting by bytes is fine for UTF-8, where a space or newline byte never occurs
	// inside a longer character.
	std::vector<BString> lines;
	BString line;
	BString word;
	auto addWord = [&]() {
		if (word.IsEmpty())
			return;
		BString longer(line);
		if (!longer.IsEmpty())
			longer << " ";
		longer << word;
		// Without the test for an empty line, a first word wider than `width` would push an empty
		// line ahead of itself.
		if (!line.IsEmpty() && view->StringWidth(longer.String()) > width) {
			lines.push_back(line);
			longer = word;
		}
		line = longer;
		word.SetTo("");
	};
	// Runs one step past the end with a made-up newline, which flushes the last word; the length
	// test below keeps it from also ending a line.
	for (int32 i = 0; i <= text.Length(); i++) {
		const char c = i < text.Length() ? text[i] : '\n';
		if (c == ' ' || c == '\n') {
			addWord();
			if (c == '\n' && i < text.Length()) {
				// Pushed even when empty, so blank lines survive: "a\n\nb" gives "a", "" and "b",
				// while "a\n" gives just "a".
				lines.push_back(line);
				line.SetTo("");
			}
		} else {
			word += c;
		}
	}
	if (!line.IsEmpty())
		lines.push_back(line);
	return lines;
}

} // namespace

NotificationView::NotificationView(const NotificationContent& content, float width) :
	BView(BRect(0, 0, width - 1, 0), "notification", B_FOLLOW_NONE, B_WILL_DRAW),
	fContent(content)
{
	// Draw() fills the whole bounds itself, so erasing the background first would only cause
	// flicker.
	SetViewColor(B_TRANSPARENT_COLOR);
	_Wrap();
}

void NotificationView::SetContent(const NotificationContent& content)
{
	fContent = content;
	_Wrap();
	Invalidate();
}

void NotificationView::_Wrap()
{
	// Has to match the left edge Draw() uses: 12 without an icon, 52 with one. In a view 300
	// pixels wide that leaves 279 or 239 for the text.
	const float textLeft = kPadding + 4 + (fContent.icon != nullptr ? kIconSize + kPadding : 0);
	fLines = WrapWords(this, fContent.content, Bounds().Width() - textLeft - kPadding);
	float height = kPadding;
	if (!fContent.group.IsEmpty())
		height += kLineHeight;
	if (!fContent.title.IsEmpty())
		height += kLineHeight;
	height += kLineHeight * float(fLines.size());
	if (fContent.type == 3)
		height += kBarHeight + 4;
	height += kPadding;
	if (fContent.icon != nullptr)
		height = std::max(height, kIconSize + 2 * kPadding);
	// A BRect of height h covers h + 1 pixels, hence the 1 taken off. A title and two content
	// lines, without icon or bar, need 8 + 15 + 30 + 8 = 61, so the bounds' height is 60.
	ResizeTo(Bounds().Width(), height - 1);
}

void NotificationView::StartTimer(BMessenger window, bigtime_t timeout)
{
	BMessage expired(kNotificationExpired);
	expired.AddPointer("view", this);
	// Fires once. Replacing the former runner deletes it, which stops its countdown, so an updated
	// notification gets its full time again.
	fTimer = std::make_unique<BMessageRunner>(window, &expired, timeout, 1);
}

void NotificationView::Draw(BRect update)
{
	const BRect bounds = Bounds();
	SetHighColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_LIGHTEN_1_TINT));
	FillRect(bounds);
	SetHighColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_3_TINT));
	StrokeRect(bounds);
	SetHighColor(KindColor(fContent.type));
	FillRect(BRect(bounds.left + 1, bounds.top + 1, bounds.left + 4, bounds.bottom - 1));

	float left = kPadding + 4;
	if (fContent.icon != nullptr) {
		// Alpha mode lets the background show through the icon's transparent pixels; the text
		// below needs copy mode back.
		SetDrawingMode(B_OP_ALPHA);
		DrawBitmap(fContent.icon.get(),
			BRect(left, kPadding, left + kIconSize - 1, kPadding + kIconSize - 1));
		SetDrawingMode(B_OP_COPY);
		left += kIconSize + kPadding;
	}
	SetLowColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_LIGHTEN_1_TINT));
	// Text sits 11 pixels down in its 15 pixel line. The steps from here must add up as in
	// _Wrap(), or text runs out of the view.
	float baseline = kPadding + 11;
	SetHighColor(tint_color(ui_color(B_PANEL_TEXT_COLOR), B_LIGHTEN_1_TINT));
	if (!fContent.group.IsEmpty()) {
		SetFont(be_plain_font);
		SetFontSize(10);
		DrawString(fContent.group.String(), BPoint(left, baseline));
		baseline += kLineHeight;
	}
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	if (!fContent.title.IsEmpty()) {
		SetFont(be_bold_font);
		DrawString(fContent.title.String(), BPoint(left, baseline));
		baseline += kLineHeight;
	}
	// Also undoes the group's size of 10, and stays set afterwards, so a later _Wrap() measures in
	// the font the lines are drawn in.
	SetFont(be_plain_font);
	for (const BString& line : fLines) {
		DrawString(line.String(), BPoint(left, baseline));
		baseline += kLineHeight;
	}
	if (fContent.type == 3) {
		// `baseline` is already that of the line after the text: with a title and one content line
		// it is 49, so the bar spans 41 to 51 in a view 60 pixels high.
		const BRect bar(left, baseline - 8, bounds.right - kPadding, baseline - 8 + kBarHeight);
		SetHighColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_3_TINT));
		StrokeRect(bar);
		SetHighColor(KindColor(3));
		BRect done = bar.InsetByCopy(1, 1);
		done.right = done.left + (done.Width()) * fContent.progress;
		// A rectangle of width 0 still covers one column of pixels, so no progress must draw
		// nothing.
		if (fContent.progress > 0)
			FillRect(done);
	}
}

void NotificationView::MouseDown(BPoint where)
{
	// Posted instead of handled here, because handling a click deletes this view while it would
	// still be running its own method.
	BMessage clicked(kNotificationClicked);
	clicked.AddPointer("view", this);
	Window()->PostMessage(&clicked);
}

NotificationWindow::NotificationWindow() :
	BWindow(BRect(0, 0, kWidth - 1, 0), "Notifications", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL, B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE)
{
	SetSizeLimits(0, 32768, 0, 32768);
}

NotificationWindow* NotificationWindow::Default()
{
	// Made again when the last one quit with the application's windows.
	static std::mutex sLock;
	static NotificationWindow* sWindow = nullptr;
	static BMessenger sAlive;
	std::scoped_lock lock(sLock);
	// A window deletes itself when it quits, which leaves sWindow dangling. The messenger tells
	// whether it is still there without touching the pointer.
	if (sWindow == nullptr || !sAlive.IsValid()) {
		sWindow = new NotificationWindow();
		sAlive = BMessenger(sWindow);
	}
	return sWindow;
}

int32 NotificationWindow::CountShown()
{
	NotificationWindow* window = Default();
	if (!window->Lock())
		return 0;
	const int32 count = window->IsHidden() ? 0 : window->CountChildren();
	window->Unlock();
	return count;
}

NotificationView* NotificationWindow::_ViewWithID(const BString& id) const
{
	// An empty id matches nothing, so notifications without one each get their own view.
	if (id.IsEmpty())
		return nullptr;
	for (BView* child = ChildAt(0); child != nullptr; child = child->NextSibling()) {
		auto* view = static_cast<NotificationView*>(child);
		if (view->Content().id == id)
			return view;
	}
	return nullptr;
}

void NotificationWindow::ShowNotification(const NotificationContent& content, bigtime_t timeout)
{
	// The caller must hold the window's lock. A view that is found keeps its place in the stack.
	NotificationView* view = _ViewWithID(content.id);
	if (view != nullptr) {
		view->SetContent(content);
	} else {
		view = new NotificationView(content, kWidth);
		AddChild(view);
	}
	view->StartTimer(BMessenger(this), timeout);
	// Arranged before Show(), so the window appears at its final size and place. Show() and Hide()
	// calls are counted, so Show() is called only when hidden.
	_Arrange();
	if (IsHidden())
		Show();
}

void NotificationWindow::_Remove(NotificationView* view)
{
	for (BView* child = ChildAt(0); child != nullptr; child = child->NextSibling()) {
		// `view` may point to a deleted view, so it is only compared until a child matches; an
		// unknown address changes nothing.
		if (child != view)
			continue;
		RemoveChild(view);
		delete view;
		_Arrange();
		if (ChildAt(0) == nullptr)
			Hide();
		// The loop must end here, as `child` is the view just deleted.
		return;
	}
}

void NotificationWindow::_Arrange()
{
	float top = 0;
	for (BView* child = ChildAt(0); child != nullptr; child = child->NextSibling()) {
		// Views 61 and 48 pixels high land at 0 and 61; `top` ends at 109 and the window's height
		// becomes 108.
		child->MoveTo(0, top);
		top += child->Bounds().Height() + 1;
	}
	const BRect screen = BScreen(this).Frame();
	ResizeTo(kWidth - 1, std::max(0.0f, top - 1));
	// On a screen 1920 wide, `right` is 1919 and the window starts at 1610, ending at 1909 with 10
	// pixels free beside it.
	MoveTo(screen.right - kWidth - kMargin + 1, screen.top + kMargin);
}

void NotificationWindow::MessageReceived(BMessage* message)
{
	void* pointer = nullptr;
	switch (message->what) {
	case NotificationView::kNotificationExpired:
		if (message->FindPointer("view", &pointer) == B_OK)
			_Remove(static_cast<NotificationView*>(pointer));
		break;
	case NotificationView::kNotificationClicked: {
		if (message->FindPointer("view", &pointer) != B_OK)
			break;
		auto* view = static_cast<NotificationView*>(pointer);
		// The view may have gone meanwhile; only one still shown is asked.
		for (BView* child = ChildAt(0); child != nullptr; child = child->NextSibling()) {
			if (child != view)
				continue;
			const NotificationContent& content = view->Content();
			if (!content.app.IsEmpty()) {
				BMessage refs(B_REFS_RECEIVED);
				for (const entry_ref& ref : content.refs)
					refs.AddRef("refs", &ref);
				// These pointers lead into the strings the view holds, so the view has to outlive
				// the launch.
				std::vector<const char*> arguments;
				for (const BString& argument : content.arguments)
					arguments.push_back(argument.String());
				if (!arguments.empty())
					be_roster->Launch(
						content.app.String(), int(arguments.size()), arguments.data());
				else
					be_roster->Launch(content.app.String(), content.refs.empty() ? nullptr : &refs);
			}
			// Comes last because `content` refers into the view this deletes; the break then
			// leaves the loop before `child` is read again.
			_Remove(view);
			break;
		}
		break;
	}
	default:
		BWindow::MessageReceived(message);
	}
}

} // namespace saffron

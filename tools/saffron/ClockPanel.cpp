// The clock panel: its gradient, its string view and the runner that ticks it.
#include "ClockPanel.h"

#include <ctime>

#include <Bitmap.h>
#include <Font.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <flickerfree/FlickerFreeStringView.h>

#include "GalleryPictures.h"

namespace saffron::tool {

namespace {

// Shows the local time as white digits over a grey gradient. The constructor makes the gradient
// and hands it to the string view, so the digits and the panel around them draw from the same
// bitmap. While the panel is attached to a window, a message runner sends it a tick every second,
// and each tick sets the text anew.
constexpr uint32 kTick = 'tick';
constexpr bigtime_t kSecond = 1000000;
const rgb_color kTop = {92, 92, 92, 255};
const rgb_color kBottom = {20, 20, 20, 255};
const rgb_color kDigits = {255, 255, 255, 255};

} // namespace

ClockPanel::ClockPanel(BRect frame) :
	BView(frame, "clock panel", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fGradient(MakeGradient(Bounds(), kTop, kBottom)),
	fClock(nullptr)
{
	SetViewColor(kBottom);
	fClock = new FlickerFreeStringView(
		Bounds().InsetByCopy(12, 10), "clock", "--:--:--", fGradient.get());
	fClock->SetAlignment(B_ALIGN_CENTER);
	fClock->SetHighColor(kDigits);
	BFont font(be_bold_font);
	font.SetSize(40);
	fClock->SetFont(&font);
	AddChild(fClock);
}

ClockPanel::~ClockPanel() = default;

void ClockPanel::AttachedToWindow()
{
	BView::AttachedToWindow();
	_ShowTime();
	const BMessage tick(kTick);
	// Made here and not in the constructor, because a messenger to a view needs the window's
	// looper. The interval is in microseconds.
	fTicker = std::make_unique<BMessageRunner>(BMessenger(this), &tick, kSecond);
}

void ClockPanel::DetachedFromWindow()
{
	fTicker.reset();
	BView::DetachedFromWindow();
}

void ClockPanel::Draw(BRect updateRect)
{
	if (fGradient != nullptr)
		DrawBitmap(fGradient.get(), updateRect, updateRect);
}

void ClockPanel::MessageReceived(BMessage* message)
{
	if (message->what == kTick) {
		_ShowTime();
		return;
	}
	BView::MessageReceived(message);
}

void ClockPanel::_ShowTime()
{
	const std::time_t now = std::time(nullptr);
	std::tm local;
	// The dashes remain if the time cannot be converted.
	char text[16] = "--:--:--";
	if (localtime_r(&now, &local) != nullptr)
		strftime(text, sizeof(text), "%H:%M:%S", &local);
	fClock->SetText(text);
}

} // namespace saffron::tool

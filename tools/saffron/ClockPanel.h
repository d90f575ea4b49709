// The gallery's clock: a flicker-free string view over a gradient, set anew every second.
#pragma once

#include <memory>

#include <View.h>

class BBitmap;
class BMessageRunner;
class FlickerFreeStringView;

namespace saffron::tool {

// Shows the gradient as its own background and, in front of it, a FlickerFreeStringView whose
// background bitmap is the same gradient, so the text sits on it seamlessly. While attached, a
// BMessageRunner ticks every second and the view shows the local time as HH:MM:SS.
class ClockPanel : public BView {
public:
	explicit ClockPanel(BRect frame);
	~ClockPanel() override;

	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void Draw(BRect updateRect) override;
	void MessageReceived(BMessage* message) override;

	// The view that shows the time.
	FlickerFreeStringView* Clock() const { return fClock; }

private:
	void _ShowTime();

	// Outlives the clock view, which draws from it: a window deletes children before parents.
	std::unique_ptr<BBitmap> fGradient;
	FlickerFreeStringView* fClock;
	std::unique_ptr<BMessageRunner> fTicker;
};

} // namespace saffron::tool

// The controls together in one window, saved as a screenshot for the documentation.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <Button.h>
#include <ListItem.h>
#include <ListView.h>
#include <StringView.h>
#include <TextView.h>

#include "ControlsFixture.h"

namespace {

// A sunken bevel around the view it holds, as lists and text areas stand in a panel.
class SunkenFrame : public BView {
public:
	SunkenFrame(BRect frame, BView* content) :
		BView(frame, "frame", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		// Two pixels on each side stay free for the two bevel rings that Draw strokes. A frame of
		// (10, 10, 199, 129) is 189 by 119, so the content becomes 185 by 115 and covers 2 to 187
		// across.
		content->MoveTo(2, 2);
		content->ResizeTo(frame.Width() - 4, frame.Height() - 4);
		AddChild(content);
	}

	void AttachedToWindow() override
	{
		// The parent, and with it the colour to copy, is not there yet in the constructor.
		if (Parent() != nullptr)
			SetViewColor(Parent()->ViewColor());
	}

	void Draw(BRect) override
	{
		BRect bounds = Bounds();
		SetHighColor(152, 152, 152);
		// StrokeLine with one point goes on from where the last line ended, so the order of these
		// calls matters. The dark line runs up the left side and along the top; the light one
		// returns down the right side and stops at left + 1, which leaves the bottom left corner
		// dark.
		StrokeLine(BPoint(bounds.left, bounds.bottom), BPoint(bounds.left, bounds.top));
		StrokeLine(BPoint(bounds.right, bounds.top));
		SetHighColor(255, 255, 255);
		StrokeLine(BPoint(bounds.right, bounds.bottom));
		StrokeLine(BPoint(bounds.left + 1, bounds.bottom));
		// The inner ring repeats the same path one pixel further in, with its own pair of greys.
		bounds.InsetBy(1, 1);
		SetHighColor(96, 96, 96);
		StrokeLine(BPoint(bounds.left, bounds.bottom), BPoint(bounds.left, bounds.top));
		StrokeLine(BPoint(bounds.right, bounds.top));
		SetHighColor(216, 216, 216);
		StrokeLine(BPoint(bounds.right, bounds.bottom));
		StrokeLine(BPoint(bounds.left + 1, bounds.bottom));
	}
};

class ControlsScreenshotTest : public ControlsTest {};

// Runs only where a path is given: CTest runs it on a screen the size of the window.
TEST_F(ControlsScreenshotTest, AllControlsInOneWindow)
{
	const char* path = getenv("SAFFRON_CONTROLS_SCREENSHOT");
	if (path == nullptr)
		GTEST_SKIP() << "SAFFRON_CONTROLS_SCREENSHOT names no file";

	// The 10 by 10 frame is only a placeholder, since SunkenFrame moves and resizes what it is
	// given.
	BTextView* text = new BTextView(
		BRect(0, 0, 10, 10), "text", BRect(4, 3, 180, 200), B_FOLLOW_NONE, B_WILL_DRAW);
	text->SetText("A text view lays its text out in the text rectangle and wraps it before "
				  "the word that would cross the right edge.\nLine feeds start new lines.");
	fPanel->AddChild(new SunkenFrame(BRect(10, 10, 199, 129), text));

	const struct {
		const char* text;
		alignment align;
	} kStrings[] = {
		{"Left aligned", B_ALIGN_LEFT},
		{"Right aligned", B_ALIGN_RIGHT},
		{"Centred", B_ALIGN_CENTER},
	};
	// The rows start 18 pixels apart and are 15 high, at 10, 28 and 46, so the last ends at 60,
	// above the list's frame at 66.
	for (int32 i = 0; i < 3; i++) {
		BStringView* string =
			new BStringView(BRect(210, 10 + 18 * i, 309, 24 + 18 * i), "string", kStrings[i].text);
		string->SetAlignment(kStrings[i].align);
		fPanel->AddChild(string);
	}

	BListView* list = new BListView(BRect(0, 0, 10, 10), "list");
	fPanel->AddChild(new SunkenFrame(BRect(210, 66, 309, 155), list));
	// The items outlive the window, which goes before they do.
	std::vector<std::unique_ptr<BStringItem>> items;
	for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"}) {
		items.push_back(std::make_unique<BStringItem>(day));
		list->AddItem(items.back().get());
	}
	list->Select(2);

	BButton* help = new BButton(BRect(10, 170, 84, 189), "help", "Help", new BMessage('help'));
	help->SetEnabled(false);
	BButton* cancel =
		new BButton(BRect(150, 170, 224, 189), "cancel", "Cancel", new BMessage('cncl'));
	BButton* ok = new BButton(BRect(234, 170, 308, 189), "ok", "OK", new BMessage('ok  '));
	ok->MakeDefault(true);
	fPanel->AddChild(help);
	fPanel->AddChild(cancel);
	fPanel->AddChild(ok);

	// Moved and resized while still hidden, so the window is first drawn at its final place; 320
	// by 200 pixels hold every control, the buttons ending at (308, 189).
	fWindow->MoveTo(10, 10);
	fWindow->ResizeTo(319, 199);
	Show();
	EXPECT_EQ(saffron::Desktop::SaveScreenshot(path), B_OK);
	// Must happen before this function returns, because the items are destroyed then and TearDown
	// would run too late. TearDown finds fWindow null and does nothing more.
	QuitWindow();
}

} // namespace

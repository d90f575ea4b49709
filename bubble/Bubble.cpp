// The help bubble: its window and views, and the picture each Show composes over the screen.
#include "Bubble.h"

#include <cmath>
#include <memory>

#include <Application.h>
#include <Autolock.h>
#include <Bitmap.h>
#include <OS.h>
#include <Screen.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>

namespace {

// How often the constructor tests for the application's messenger.
const bigtime_t kApplicationPollInterval = 200000;

// Room around the first line: the text starts 5 pixels in.
const float kHorizontalPadding = 10;
const BPoint kTextOrigin(5, 2);
// The window's top-left corner, from the pointer.
const BPoint kPointerOffset(2, -12);

// The picture, blended over the screen copy in this order.
const rgb_color kShadowColor = {0, 0, 0, 20};
const rgb_color kBodyColor = {255, 255, 255, 180};
const rgb_color kInnerEdgeColor = {255, 255, 255, 220};
const rgb_color kOutlineColor = {0, 0, 0, 150};
const rgb_color kTextColor = {0, 0, 0, 255};

} // namespace

MBubble::MBubble(const char* unused, const char* text) :
	BMessage('Bubl'),
	fHighColor{100, 0, 0, 255},
	fTextViewColor{241, 209, 89, 170},
	fLowColor{100, 100, 100, 255},
	fDrawingViewColor{0, 0, 0, 255},
	fDefaultFrame(10, 10, 100, 26),
	fWidth(0),
	fHeight(0),
	fWindow(nullptr),
	fTextView(nullptr),
	fDrawingView(nullptr),
	fDisplayView(nullptr),
	fFontHeight{}
{
	while (!be_app_messenger.IsValid())
		snooze(kApplicationPollInterval);

	fWidth = fDefaultFrame.Width();
	fHeight = fDefaultFrame.Height();
	be_plain_font->GetHeight(&fFontHeight);

	fWindowFrame = fDefaultFrame;
	fWindow = new BWindow(fWindowFrame, "BubbleWindow", B_NO_BORDER_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_MOVABLE | B_NOT_RESIZABLE | B_AVOID_FOCUS, B_ALL_WORKSPACES);
	const BRect bounds = fWindow->Bounds();

	fDrawingView = new BView(bounds, nullptr, B_FOLLOW_ALL_SIDES, 0);
	fDrawingView->SetHighColor(fHighColor);
	fDrawingView->SetLowColor(fLowColor);
	fDrawingView->SetDrawingMode(B_OP_ALPHA);
	fDisplayView = new BView(bounds, nullptr, B_FOLLOW_ALL_SIDES, 0);
	fDisplayView->SetHighColor(fHighColor);
	fDisplayView->SetLowColor(fLowColor);
	fDisplayView->SetDrawingMode(B_OP_ALPHA);
	fDrawingView->SetViewColor(fDrawingViewColor);

	fTextView =
		new BTextView(BRect(bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1),
			"", BRect(2, 0, 1600, fDefaultFrame.Height()), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetWordWrap(false);
	fTextView->SetHighColor(fHighColor);
	fTextView->SetLowColor(fLowColor);
	fTextView->SetViewColor(fTextViewColor);
	fTextView->SetText(text);
	fTextView->SetFontSize(12);
	fTextView->SetDrawingMode(B_OP_ALPHA);

	fWindow->AddChild(fDisplayView);
	fWindowMessenger = BMessenger(fWindow);
	// Gives back the lock the window was made with; the window stays hidden.
	fWindow->Run();
}

MBubble::~MBubble()
{
	// From this thread Quit joins the window's thread and deletes the window with the display
	// view; the other two views were never the window's.
	if (fWindowMessenger.LockTarget())
		fWindow->Quit();
	delete fDrawingView;
	delete fTextView;
}

void MBubble::Show()
{
	BAutolock lock(fWindow);
	if (!lock.IsLocked())
		return;
	fText = fTextView->Text();
	if (fText.IsEmpty() || !fWindow->IsHidden())
		return;

	fMouse = BPoint(0, 0);
	BScreen screen(fWindow);
	fWidth = std::trunc(fTextView->LineWidth(0)) + kHorizontalPadding;
	fWindow->ResizeTo(fWidth, fHeight);
	fDisplayView->ResizeTo(fWidth, fHeight);
	uint32 buttons = 0;
	fDisplayView->GetMouse(&fMouse, &buttons, false);
	// The display view's origin is the window's corner, so this puts the corner by the pointer.
	// Nothing keeps the bubble on the screen.
	fWindow->MoveBy(fMouse.x + kPointerOffset.x, fMouse.y + kPointerOffset.y);

	BRect frame = fWindow->Frame();
	auto bitmap =
		std::make_unique<BBitmap>(frame.OffsetToCopy(0, 0), screen.ColorSpace(), true, false);
	// The window is still hidden: this is what the bubble is about to cover. Where the frame
	// leaves the screen the bitmap keeps its pixels as made.
	screen.ReadBitmap(bitmap.get(), false, &frame);
	if (_ComposePicture(bitmap.get()))
		fDisplayView->SetViewBitmap(bitmap.get(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
	else
		fDisplayView->ClearViewBitmap();
	fDisplayView->Invalidate();
	// The display view keeps a copy of the picture, so the bitmap can go at once.
	bitmap.reset();
	fWindow->Show();
}

void MBubble::Hide()
{
	BAutolock lock(fWindow);
	if (!lock.IsLocked() || fWindow->IsHidden())
		return;
	fWindow->Hide();
}

const char* MBubble::Text()
{
	fText = fTextView->Text();
	return fText.String();
}

void MBubble::SetText(const char* text)
{
	BAutolock lock(fWindow);
	if (!lock.IsLocked())
		return;
	fTextView->SetText(text);
	fText = text;
}

bool MBubble::_ComposePicture(BBitmap* bitmap)
{
	if (!bitmap->IsValid() || !bitmap->Lock())
		return false;
	// Attaching paints nothing: the screen copy stays under what is drawn.
	bitmap->AddChild(fDrawingView);
	fDrawingView->ResizeTo(fWidth, fHeight);

	const BRect bounds = bitmap->Bounds();
	const BRect body(0, 0, bounds.Width() - 2, bounds.Height() - 2);
	fDrawingView->SetDrawingMode(B_OP_ALPHA);
	fDrawingView->SetHighColor(kShadowColor);
	fDrawingView->FillRoundRect(body.OffsetByCopy(1, 1), 5, 5);
	fDrawingView->SetHighColor(kBodyColor);
	fDrawingView->FillRoundRect(body, 4, 3);
	fDrawingView->SetHighColor(kInnerEdgeColor);
	fDrawingView->StrokeRoundRect(body.InsetByCopy(0.5, 0.5).OffsetToCopy(1, 1), 4, 3);
	fDrawingView->SetHighColor(kOutlineColor);
	fDrawingView->StrokeRoundRect(body, 4, 3);

	// Only the first line shows, with each tab as three spaces.
	BString line(fTextView->Text());
	line.ReplaceAll("\t", "   ");
	const int32 lineFeed = line.FindFirst("\n");
	if (lineFeed >= 0)
		line.Truncate(lineFeed);
	fDrawingView->SetHighColor(kTextColor);
	fDrawingView->DrawString(
		line.String(), BPoint(kTextOrigin.x, fFontHeight.ascent + kTextOrigin.y));

	bitmap->RemoveChild(fDrawingView);
	bitmap->Unlock();
	return true;
}

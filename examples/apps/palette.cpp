// palette: pick colours on ramps, keep them, and find them again sorted into warm and cool ones
// under two tabs, written the way an application for the platform is written.
#include <Application.h>
#include <Button.h>
#include <ColorControl.h>
#include <ListItem.h>
#include <OutlineListView.h>
#include <ScrollView.h>
#include <SeparatorView.h>
#include <StringView.h>
#include <TabView.h>
#include <Window.h>

#include <stdio.h>

static const uint32 kMsgColorChanged = 'colr';
static const uint32 kMsgKeep = 'keep';

// Shows one colour.
class SwatchView : public BView {
public:
	SwatchView(BRect frame)
		:
		BView(frame, "swatch", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
	{
	}

	void SetColor(rgb_color color)
	{
		SetViewColor(color);
		Invalidate();
	}

	void Draw(BRect)
	{
		SetHighColor(0, 0, 0);
		StrokeRect(Bounds());
	}
};

class PaletteWindow : public BWindow {
public:
	PaletteWindow()
		:
		BWindow(BRect(100, 100, 539, 339), "Palette", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* background = new BView(Bounds(), "background", B_FOLLOW_ALL, B_WILL_DRAW);
		background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(background);

		BRect frame = Bounds().InsetByCopy(10, 10);
		fTabs = new BTabView(frame, "tabs", B_WIDTH_FROM_LABEL);
		background->AddChild(fTabs);

		// The first tab: the ramps, the colour they make and a button to keep it. Views made
		// without a frame fill the tab's area.
		BView* pick = new BView("Pick", B_WILL_DRAW);
		pick->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		fColor = new BColorControl(BPoint(10, 10), B_CELLS_32x8, 8, "color",
			new BMessage(kMsgColorChanged));
		pick->AddChild(fColor);
		fSwatch = new SwatchView(BRect(10, 90, 89, 149));
		pick->AddChild(fSwatch);
		fName = new BStringView("name", "");
		fName->MoveTo(100, 110);
		fName->ResizeTo(180, 20);
		pick->AddChild(fName);
		BButton* keep = new BButton("keep", "Keep", new BMessage(kMsgKeep));
		keep->ResizeToPreferred();
		keep->MoveTo(300, 120);
		pick->AddChild(keep);
		fTabs->AddTab(pick);

		// The second tab: the colours kept, warm ones and cool ones.
		BView* kept = new BView("Kept", B_WILL_DRAW);
		kept->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		BSeparatorView* separator = new BSeparatorView("separator", "Kept colours");
		separator->MoveTo(10, 6);
		separator->ResizeTo(390, 19);
		kept->AddChild(separator);
		fKept = new BOutlineListView(BRect(12, 32, 386, 166), "kept list");
		fWarm = new BStringItem("Warm");
		fCool = new BStringItem("Cool");
		fKept->AddItem(fWarm);
		fKept->AddItem(fCool);
		kept->AddChild(new BScrollView("kept scroll", fKept, B_FOLLOW_NONE, 0, false, true));
		fTabs->AddTab(kept);

		fColor->SetValue(make_color(230, 120, 40));
		_ShowColor();
	}

	~PaletteWindow()
	{
		// The list's items are the application's.
		for (int32 i = fKept->FullListCountItems() - 1; i >= 0; i--)
			delete fKept->RemoveItem(i);
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgColorChanged:
				_ShowColor();
				break;
			case kMsgKeep:
			{
				rgb_color color = fColor->ValueAsColor();
				char text[32];
				snprintf(text, sizeof(text), "#%02x%02x%02x", color.red, color.green,
					color.blue);
				BListItem* group = color.red >= color.blue ? fWarm : fCool;
				fKept->AddUnder(new BStringItem(text), group);
				fKept->Expand(group);
				break;
			}
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	void _ShowColor()
	{
		rgb_color color = fColor->ValueAsColor();
		fSwatch->SetColor(color);
		char text[64];
		snprintf(text, sizeof(text), "Red %d, green %d, blue %d", color.red, color.green,
			color.blue);
		fName->SetText(text);
	}

	BTabView* fTabs;
	BColorControl* fColor;
	SwatchView* fSwatch;
	BStringView* fName;
	BOutlineListView* fKept;
	BListItem* fWarm;
	BListItem* fCool;
};

class PaletteApp : public BApplication {
public:
	PaletteApp()
		:
		BApplication("application/x-vnd.example-palette")
	{
	}

	void ReadyToRun()
	{
		(new PaletteWindow())->Show();
	}
};

int main()
{
	PaletteApp app;
	app.Run();
	return 0;
}

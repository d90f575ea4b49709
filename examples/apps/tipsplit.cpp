// tipsplit: splits a bill and its tip between friends, in a window whose controls a layout built
// with BLayoutBuilder places, written the way an application for the platform is written.
#include <Application.h>
#include <Button.h>
#include <LayoutBuilder.h>
#include <MenuBar.h>
#include <Slider.h>
#include <StringView.h>
#include <TextControl.h>
#include <Window.h>

#include <stdio.h>
#include <stdlib.h>

// Works out a bill with its tip and each person's share whenever an input changes. The controls
// send one common message, and _Update() rereads them all, so no copy of the amounts is kept that
// could get out of step. A layout places the views, which is why they are made without frames.
static const uint32 kMsgChanged = 'chng';
static const uint32 kMsgReset = 'rset';

class TipWindow : public BWindow {
public:
	TipWindow()
		:
		BWindow(BRect(100, 100, 300, 200), "Tip split", B_TITLED_WINDOW,
			B_AUTO_UPDATE_SIZE_LIMITS | B_QUIT_ON_WINDOW_CLOSE)
	{
		BMenuBar* menuBar = new BMenuBar("menu");
		BLayoutBuilder::Menu<>(menuBar)
			.AddMenu("File")
				.AddItem("Reset", kMsgReset, 'R')
				.AddSeparator()
				.AddItem("Quit", B_QUIT_REQUESTED, 'Q')
			.End();

		fBill = new BTextControl("bill", "Bill:", "80.00", new BMessage(kMsgChanged));
		fPeople = new BTextControl("people", "People:", "3", new BMessage(kMsgChanged));
		fTip = new BSlider("tip", "Tip: 15%", new BMessage(kMsgChanged), 0, 30, B_HORIZONTAL);
		fTip->SetValue(15);
		// Sent while the slider is being dragged, so the amounts follow the thumb; the message
		// given to the constructor goes out when it is released.
		fTip->SetModificationMessage(new BMessage(kMsgChanged));
		fTotal = new BStringView("total", "");
		fEach = new BStringView("each", "");
		BButton* reset = new BButton("reset", "Reset", new BMessage(kMsgReset));
		BButton* split = new BButton("split", "Split", new BMessage(kMsgChanged));

		// Grid cells are given as column, then row: the bill and the people share row 0, and the
		// slider at column 0, row 1 spans two columns and one row.
		BLayoutBuilder::Group<>(this, B_VERTICAL, 0)
			.Add(menuBar)
			.AddGroup(B_VERTICAL)
				.SetInsets(B_USE_WINDOW_SPACING)
				.AddGrid()
					.Add(fBill, 0, 0)
					.Add(fPeople, 1, 0)
					.Add(fTip, 0, 1, 2, 1)
					.Add(fTotal, 0, 2)
					.Add(fEach, 1, 2)
				.End()
				.AddGroup(B_HORIZONTAL)
					.AddGlue()
					.Add(reset)
					.Add(split)
				.End()
			.End();
		SetDefaultButton(split);
		// Has to come after all the controls are made, since it reads and writes five of them.
		_Update();
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgChanged:
				_Update();
				break;
			case kMsgReset:
				fBill->SetText("0.00");
				fPeople->SetText("1");
				fTip->SetValue(15);
				// Setting values from code does not send the controls' messages, so the results
				// are refreshed explicitly.
				_Update();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	void _Update()
	{
		double bill = atof(fBill->Text());
		int people = atoi(fPeople->Text());
		// atoi() gives 0 for empty or non-numeric text; raising anything below 1 to 1 keeps the
		// division below from dividing by zero.
		if (people < 1)
			people = 1;
		char text[64];
		snprintf(text, sizeof(text), "Tip: %d%%", (int)fTip->Value());
		fTip->SetLabel(text);
		// The bill is a double, so the division by 100 keeps the cents: 80.00 at 15% is 80 * 115 /
		// 100 = 92.00, and three people pay 30.67 each.
		double total = bill * (100 + fTip->Value()) / 100;
		snprintf(text, sizeof(text), "Total: %.2f", total);
		fTotal->SetText(text);
		snprintf(text, sizeof(text), "Each of %d pays %.2f", people, total / people);
		fEach->SetText(text);
	}

	BTextControl* fBill;
	BTextControl* fPeople;
	BSlider* fTip;
	BStringView* fTotal;
	BStringView* fEach;
};

class TipApp : public BApplication {
public:
	TipApp()
		:
		BApplication("application/x-vnd.example-tipsplit")
	{
	}

	void ReadyToRun()
	{
		TipWindow* window = new TipWindow();
		// Done before Show(), so the window does not appear in one place and then jump to another.
		window->CenterOnScreen();
		window->Show();
	}
};

int main()
{
	TipApp app;
	app.Run();
	return 0;
}

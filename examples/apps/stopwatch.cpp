// stopwatch: a window with a running time, Start/Stop and Reset buttons and a File menu,
// written the way an application for the platform is written.
#include <Application.h>
#include <Button.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <MessageRunner.h>
#include <OS.h>
#include <StringView.h>
#include <Window.h>

#include <stdio.h>

// Measures time from the system clock and uses a message runner only to refresh the display, so
// late ticks do not make the time wrong. The total is the sum of the finished runs plus, while
// running, the time since the current start. Buttons, menu and runner all work by messages to the
// window, which handles them one at a time.
static const uint32 kMsgToggle = 'tggl';
static const uint32 kMsgReset = 'rset';
static const uint32 kMsgTick = 'tick';

class StopwatchWindow : public BWindow {
public:
	StopwatchWindow()
		:
		BWindow(BRect(100, 100, 360, 220), "Stopwatch", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE),
		fStart(0),
		fElapsed(0),
		fRunner(NULL)
	{
		BMenuBar* menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 19), "menu");
		BMenu* fileMenu = new BMenu("File");
		fileMenu->AddItem(new BMenuItem("Reset", new BMessage(kMsgReset), 'R'));
		fileMenu->AddSeparatorItem();
		fileMenu->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
		menuBar->AddItem(fileMenu);
		AddChild(menuBar);

		BView* background = new BView(BRect(0, 20, Bounds().Width(), Bounds().Height()),
			"background", B_FOLLOW_ALL, B_WILL_DRAW);
		background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(background);

		fTime = new BStringView(BRect(10, 10, 250, 40), "time", "0.0 s");
		fTime->SetFontSize(24);
		background->AddChild(fTime);

		fToggle = new BButton(BRect(10, 60, 120, 85), "toggle", "Start",
			new BMessage(kMsgToggle));
		background->AddChild(fToggle);
		background->AddChild(new BButton(BRect(130, 60, 240, 85), "reset", "Reset",
			new BMessage(kMsgReset)));
		SetDefaultButton(fToggle);
	}

	// Closing the window during a run leaves a runner to delete; when stopped the pointer is NULL
	// and this does nothing.
	~StopwatchWindow()
	{
		delete fRunner;
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgToggle:
				// The runner doubles as the running flag: it exists exactly while the watch runs.
				if (fRunner == NULL) {
					fStart = system_time();
					BMessage tick(kMsgTick);
					// The interval is in microseconds: 100000 is a tenth of a second, the smallest
					// step the display shows.
					fRunner = new BMessageRunner(BMessenger(this), &tick, 100000);
					fToggle->SetLabel("Stop");
				} else {
					// The finished run moves into the total and fRunner becomes NULL before
					// _ShowTime(), which would otherwise count that run twice. Runs of 2.0 and 1.5
					// seconds leave 3500000, shown as "3.5 s".
					fElapsed += system_time() - fStart;
					delete fRunner;
					fRunner = NULL;
					fToggle->SetLabel("Start");
				}
				_ShowTime();
				break;
			case kMsgReset:
				fElapsed = 0;
				// Restarts the current run as well, so a reset while running goes on counting from
				// zero.
				fStart = system_time();
				_ShowTime();
				break;
			case kMsgTick:
				_ShowTime();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	void _ShowTime()
	{
		bigtime_t elapsed = fElapsed;
		if (fRunner != NULL)
			elapsed += system_time() - fStart;
		char text[32];
		snprintf(text, sizeof(text), "%.1f s", elapsed / 1000000.0);
		fTime->SetText(text);
	}

	BStringView* fTime;
	BButton* fToggle;
	bigtime_t fStart;
	bigtime_t fElapsed;
	BMessageRunner* fRunner;
};

class StopwatchApp : public BApplication {
public:
	StopwatchApp()
		:
		BApplication("application/x-vnd.example-stopwatch")
	{
	}

	void ReadyToRun()
	{
		(new StopwatchWindow())->Show();
	}
};

int main()
{
	StopwatchApp app;
	app.Run();
	return 0;
}

// lamps: a window of lamp switches that is driven by scripting messages: its Scenes menu, and
// arguments such as "Kitchen=1 Porch=0" on the command line, set the switches by sending
// B_SET_PROPERTY for the "Value" of each check box, named through the application's "Window"
// and the window's "View" properties, and show what the replies say.
#include <Application.h>
#include <CheckBox.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Messenger.h>
#include <String.h>
#include <StringView.h>
#include <Window.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const uint32 kMsgScene = 'scen';
static const uint32 kMsgSwitch = 'swch';

static const char* kLamps[] = {"Kitchen", "Hall", "Porch"};
static const int32 kLampCount = 3;

// A scripted message for the "Value" of one lamp: the property first, then the view that holds
// it, then the window (the last specifier added is the first resolved).
static BMessage LampMessage(uint32 what, const char* lamp)
{
	BMessage message(what);
	message.AddSpecifier("Value");
	message.AddSpecifier("View", lamp);
	message.AddSpecifier("Window", "Lamps");
	return message;
}

class LampsWindow : public BWindow {
public:
	LampsWindow()
		:
		BWindow(BRect(120, 120, 379, 259), "Lamps", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE),
		fPending(0),
		fFailed(0)
	{
		BMenuBar* menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 19), "menu");
		BMenu* scenes = new BMenu("Scenes");
		const char* names[] = {"All on", "All off", "Evening"};
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage(kMsgScene);
			message->AddInt32("scene", i);
			scenes->AddItem(new BMenuItem(names[i], message));
		}
		menuBar->AddItem(scenes);
		AddChild(menuBar);

		BView* panel = new BView(BRect(0, 20, Bounds().Width(), Bounds().Height()), "panel",
			B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		for (int32 i = 0; i < kLampCount; i++) {
			panel->AddChild(new BCheckBox(BRect(10, 10 + 22 * i, 150, 28 + 22 * i), kLamps[i],
				kLamps[i], new BMessage(kMsgSwitch)));
		}
		fStatus = new BStringView(BRect(10, 82, 250, 100), "status", "Pick a scene.");
		panel->AddChild(fStatus);
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgScene:
			{
				// Evening: the hall and the porch on, the kitchen off.
				const int32 scene = message->FindInt32("scene");
				fPending = kLampCount;
				fFailed = 0;
				for (int32 i = 0; i < kLampCount; i++) {
					const bool on = scene == 0 || (scene == 2 && i > 0);
					BMessage set = LampMessage(B_SET_PROPERTY, kLamps[i]);
					set.AddInt32("data", on ? B_CONTROL_ON : B_CONTROL_OFF);
					be_app_messenger.SendMessage(&set, this);
				}
				break;
			}
			case B_REPLY:
			case B_MESSAGE_NOT_UNDERSTOOD:
			{
				// The answers to the scene's messages, one per lamp.
				if (message->FindInt32("error") != B_OK)
					fFailed++;
				if (fPending > 0 && --fPending == 0) {
					char text[64];
					snprintf(text, sizeof(text), "%d lamps set, %d refused",
						(int)(kLampCount - fFailed), (int)fFailed);
					fStatus->SetText(text);
				}
				break;
			}
			case kMsgSwitch:
				fStatus->SetText("Switched by hand.");
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	BStringView* fStatus;
	int32 fPending;
	int32 fFailed;
};

class LampsApp : public BApplication {
public:
	LampsApp()
		:
		BApplication("application/x-vnd.example-lamps"),
		fArguments(NULL)
	{
	}

	~LampsApp()
	{
		delete fArguments;
	}

	void ArgvReceived(int32 argc, char** argv)
	{
		fArguments = new BMessage;
		for (int32 i = 1; i < argc; i++)
			fArguments->AddString("lamp", argv[i]);
	}

	void ReadyToRun()
	{
		(new LampsWindow())->Show();
		if (fArguments == NULL)
			return;
		// Each "Name=0" or "Name=1" becomes a scripted set, answered by the window's thread.
		// The answers come back to the application, which prints them.
		const char* argument;
		for (int32 i = 0; fArguments->FindString("lamp", i, &argument) == B_OK; i++) {
			const char* equals = strchr(argument, '=');
			if (equals == NULL) {
				fprintf(stderr, "lamps: %s: expected Name=0 or Name=1\n", argument);
				continue;
			}
			BString lamp(argument, equals - argument);
			BMessage set = LampMessage(B_SET_PROPERTY, lamp.String());
			set.AddInt32("data", atoi(equals + 1) != 0 ? B_CONTROL_ON : B_CONTROL_OFF);
			set.AddString("lamp", lamp);
			be_app_messenger.SendMessage(&set, this);
		}
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case B_REPLY:
			case B_MESSAGE_NOT_UNDERSTOOD:
			{
				const BMessage* request = message->Previous();
				const char* lamp = request != NULL ? request->FindString("lamp") : NULL;
				const char* why = message->FindString("message");
				if (message->FindInt32("error") == B_OK)
					printf("%s: set\n", lamp != NULL ? lamp : "?");
				else
					printf("%s: %s\n", lamp != NULL ? lamp : "?", why != NULL ? why : "refused");
				break;
			}
			default:
				BApplication::MessageReceived(message);
		}
	}

private:
	BMessage* fArguments;
};

int main()
{
	LampsApp app;
	app.Run();
	return 0;
}

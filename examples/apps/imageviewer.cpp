// imageviewer: shows the picture named on the command line (any format a translator reads) and
// saves it in another through File > Save as, written the way an application for the platform
// is written.
#include <Application.h>
#include <Bitmap.h>
#include <BitmapStream.h>
#include <File.h>
#include <FilePanel.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Path.h>
#include <TranslationUtils.h>
#include <TranslatorRoster.h>
#include <View.h>
#include <Window.h>

#include <stdio.h>

// Decodes each command-line argument into a bitmap and opens a window for it; the bitmap passes
// through the window to the view, which owns it from then on. Saving takes two messages: the menu
// item's message leaves the chosen format in the window and opens the file panel, then the panel's
// B_SAVE_REQUESTED brings the folder and name that _Save() combines with that format.
static const uint32 kMsgSaveAs = 'svas';

class PictureView : public BView {
public:
	PictureView(BRect frame, BBitmap* picture)
		:
		BView(frame, "picture", B_FOLLOW_ALL, B_WILL_DRAW),
		fPicture(picture)
	{
		SetViewColor(B_TRANSPARENT_COLOR);
	}

	~PictureView()
	{
		delete fPicture;
	}

	// The view colour is transparent, so nothing clears the view beforehand: the fill has to come
	// first, or the alpha drawing would blend the picture over whatever was there before.
	void Draw(BRect update)
	{
		SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		FillRect(update);
		SetDrawingMode(B_OP_ALPHA);
		DrawBitmap(fPicture, BPoint(0, 0));
		SetDrawingMode(B_OP_COPY);
	}

	const BBitmap* Picture() const { return fPicture; }

private:
	BBitmap* fPicture;
};

class ViewerWindow : public BWindow {
public:
	// The extra 20 in height makes room for the menu bar: a picture 480 pixels high has a bounds
	// height of 479, the window gets 499, and the view from 20 to 499 is again 479.
	ViewerWindow(BBitmap* picture, const char* name)
		:
		BWindow(BRect(100, 100, 100 + picture->Bounds().Width(),
					120 + picture->Bounds().Height()),
			name, B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE),
		fSavePanel(NULL),
		fSaveType(0),
		fSaveTranslator(0)
	{
		BMenuBar* menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 19), "menu");
		BMenu* fileMenu = new BMenu("File");
		BMenu* saveAs = new BMenu("Save as");
		BTranslationUtils::AddTranslationItems(saveAs, B_TRANSLATOR_BITMAP,
			new BMessage(kMsgSaveAs));
		fileMenu->AddItem(saveAs);
		fileMenu->AddSeparatorItem();
		fileMenu->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
		menuBar->AddItem(fileMenu);
		AddChild(menuBar);

		BRect frame = Bounds();
		frame.top = 20;
		fView = new PictureView(frame, picture);
		AddChild(fView);
	}

	~ViewerWindow()
	{
		delete fSavePanel;
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgSaveAs:
				message->FindInt32("be:type", (int32*)&fSaveType);
				message->FindInt32("be:translator", (int32*)&fSaveTranslator);
				// Made at the first save and then reused; the messenger directs the panel's answer
				// to this window.
				if (fSavePanel == NULL)
					fSavePanel = new BFilePanel(B_SAVE_PANEL, new BMessenger(this));
				fSavePanel->Show();
				break;
			case B_SAVE_REQUESTED:
				_Save(message);
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	void _Save(BMessage* message)
	{
		entry_ref folder;
		const char* name = NULL;
		if (message->FindRef("directory", &folder) != B_OK
			|| message->FindString("name", &name) != B_OK)
			return;
		BPath path(&folder);
		path.Append(name);
		BFile file(path.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		// The stream deletes the bitmap it holds, so it gets a copy and the view keeps its own.
		BBitmapStream stream(new BBitmap(fView->Picture()));
		if (BTranslatorRoster::Default()->Translate(fSaveTranslator, &stream, NULL, &file,
				fSaveType) != B_OK)
			fprintf(stderr, "could not save %s\n", path.Path());
	}

	PictureView* fView;
	BFilePanel* fSavePanel;
	uint32 fSaveType;
	translator_id fSaveTranslator;
};

class ViewerApp : public BApplication {
public:
	ViewerApp()
		:
		BApplication("application/x-vnd.example-imageviewer")
	{
	}

	void ArgvReceived(int32 argc, char** argv)
	{
		for (int32 i = 1; i < argc; i++) {
			BBitmap* picture = BTranslationUtils::GetBitmap(argv[i]);
			if (picture == NULL) {
				fprintf(stderr, "%s: not a picture any translator reads\n", argv[i]);
				continue;
			}
			(new ViewerWindow(picture, argv[i]))->Show();
		}
	}

	// Runs after ArgvReceived(), so having no window here means that no argument was given or none
	// could be decoded.
	void ReadyToRun()
	{
		if (CountWindows() == 0) {
			fprintf(stderr, "usage: imageviewer PICTURE...\n");
			PostMessage(B_QUIT_REQUESTED);
		}
	}
};

int main()
{
	ViewerApp app;
	app.Run();
	return 0;
}

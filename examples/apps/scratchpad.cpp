// scratchpad: a window with a text view, a word-wrap check box, a font-size slider and a list
// of recent titles; on quitting it archives its whole contents into its settings file, and
// the next start makes them again from that archive, written the way an application for the
// platform is written.
#include <Application.h>
#include <Archivable.h>
#include <CheckBox.h>
#include <File.h>
#include <FindDirectory.h>
#include <ListView.h>
#include <Path.h>
#include <ScrollView.h>
#include <Slider.h>
#include <StringList.h>
#include <TextView.h>
#include <Window.h>

#include <stdio.h>

// Keeps the window's view tree between runs by archiving it. At start the application reads the
// settings file and hands the message to the window, which instantiates the views from it or,
// failing that, builds fresh ones. Either way the window then finds its controls by name, so both
// paths share the rest of the setup. On quitting, the tree and a short list of titles are
// flattened back into the same file.
static const uint32 kMsgWrap = 'wrap';
static const uint32 kMsgSize = 'size';

static const char* kSettingsName = "Scratchpad settings";

// The views' names tie the archive to the code: "contents", "text", "wrap" and "size" are looked
// up with FindView(), so renaming one in _MakeContents() would stop it being found in trees
// archived under the old name.
class ScratchpadWindow : public BWindow {
public:
	// `saved` is the archive of the contents from the last run, or NULL for a first start.
	ScratchpadWindow(BMessage* saved)
		:
		BWindow(BRect(120, 120, 520, 420), "Scratchpad", B_TITLED_WINDOW,
			B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* contents = NULL;
		if (saved != NULL) {
			BMessage archive;
			if (saved->FindMessage("contents", &archive) == B_OK) {
				// The new object belongs to the caller, so one that turns out not to be a view is
				// deleted here, and contents stays NULL so that the default views are made.
				BArchivable* object = instantiate_object(&archive);
				contents = dynamic_cast<BView*>(object);
				if (contents == NULL)
					delete object;
			}
			BStringList titles;
			if (saved->FindFlat("titles", &titles) == B_OK)
				fTitles = titles;
		}
		if (contents == NULL)
			contents = _MakeContents();
		// The lookups below search the window's attached views, so the tree has to be added first.
		AddChild(contents);
		fText = dynamic_cast<BTextView*>(FindView("text"));
		fWrap = dynamic_cast<BCheckBox*>(FindView("wrap"));
		fSize = dynamic_cast<BSlider*>(FindView("size"));
		if (fWrap != NULL)
			fWrap->SetTarget(this);
		if (fSize != NULL)
			fSize->SetTarget(this);
		_ApplySize();
		if (fText != NULL)
			fText->MakeFocus(true);
	}

	// Returns true whether or not the save worked, so a failed save never keeps the window open.
	bool QuitRequested()
	{
		_Save();
		return true;
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kMsgWrap:
				if (fText != NULL && fWrap != NULL)
					fText->SetWordWrap(fWrap->Value() == B_CONTROL_ON);
				break;
			case kMsgSize:
				_ApplySize();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	static BView* _MakeContents()
	{
		BView* contents = new BView(BRect(0, 0, 400, 300), "contents", B_FOLLOW_ALL,
			B_WILL_DRAW);
		contents->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		BTextView* text = new BTextView(BRect(0, 0, 370, 200), "text",
			BRect(4, 4, 366, 196), B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE);
		text->SetText("Anything typed here is still here next time.");
		contents->AddChild(new BScrollView("scroll", text, B_FOLLOW_ALL, 0, false, true));
		BCheckBox* wrap = new BCheckBox(BRect(10, 220, 160, 240), "wrap", "Wrap lines",
			new BMessage(kMsgWrap), B_FOLLOW_LEFT | B_FOLLOW_BOTTOM);
		wrap->SetValue(B_CONTROL_ON);
		contents->AddChild(wrap);
		BSlider* size = new BSlider(BRect(170, 212, 390, 260), "size", "Font size",
			new BMessage(kMsgSize), 8, 24, B_BLOCK_THUMB, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		size->SetValue(12);
		contents->AddChild(size);
		return contents;
	}

	// Takes the size from the slider, which allows 8 to 24, and changes only that in the text's
	// current font. The constructor calls it too, so that text and slider agree from the start.
	void _ApplySize()
	{
		if (fText == NULL || fSize == NULL)
			return;
		BFont font;
		fText->GetFont(&font);
		font.SetSize(fSize->Value());
		fText->SetFontAndColor(&font);
	}

	void _Save()
	{
		// Each failure returns before the file is opened, because B_ERASE_FILE empties it: an
		// archive that cannot be made leaves the previous settings in place.
		BView* contents = FindView("contents");
		if (contents == NULL)
			return;
		BMessage saved;
		BMessage archive;
		if (contents->Archive(&archive, true) != B_OK
			|| saved.AddMessage("contents", &archive) != B_OK)
			return;
		BString title(fText != NULL ? fText->Text() : "");
		title.Truncate(30);
		// Removing the title before adding it at the front moves a repeated one up instead of
		// listing it twice. The list holds at most five: a new title on a full list makes six, and
		// Remove(5, 1) drops the oldest.
		fTitles.Remove(title);
		fTitles.Add(title, 0);
		if (fTitles.CountStrings() > 5)
			fTitles.Remove(5, fTitles.CountStrings() - 5);
		saved.AddFlat("titles", &fTitles);

		BPath path;
		if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) != B_OK
			|| path.Append(kSettingsName) != B_OK)
			return;
		BFile file(path.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		if (file.InitCheck() == B_OK)
			saved.Flatten(&file);
	}

	BTextView* fText;
	BCheckBox* fWrap;
	BSlider* fSize;
	BStringList fTitles;
};

class ScratchpadApp : public BApplication {
public:
	ScratchpadApp()
		:
		BApplication("application/x-vnd.example-scratchpad")
	{
	}

	void ReadyToRun()
	{
		// May live on the stack, since the window reads it only in its constructor. A missing or
		// unreadable file leaves haveSaved false, and the window starts with default contents.
		BMessage saved;
		bool haveSaved = false;
		BPath path;
		if (find_directory(B_USER_SETTINGS_DIRECTORY, &path) == B_OK
			&& path.Append(kSettingsName) == B_OK) {
			BFile file(path.Path(), B_READ_ONLY);
			haveSaved = file.InitCheck() == B_OK && saved.Unflatten(&file) == B_OK;
		}
		(new ScratchpadWindow(haveSaved ? &saved : NULL))->Show();
	}
};

int main()
{
	ScratchpadApp app;
	app.Run();
	return 0;
}
